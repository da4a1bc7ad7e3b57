// A steady frame allocates nothing: the demo scene and the game scene, played warm, with the draw list
// built as a drawn frame builds it. This program counts every heap allocation (AllocationCounter), so a
// regression shows here without timing anything.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "Core/Utils/SimplePool.h"
#include "Game/RunnerPoolManager.h"
#include "Game/RuntimeParent.h"
#include "Game/SaveLoad/TempDataDirectory.h"
#include "Game/EnemySpawner.h"
#include "Game/Weapon/CombatTestKit.h"
#include "Game/Weapon/ExplosiveBulletController.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponFactory.h"
#include "Game/UiRoot.h"
#include "Core/Perk/PerkSet.h"
#include "Core/Perk/PlayerPerkData.h"
#include "Core/Perk/WeaponPerk.h"
#include "Game/UpgradePanel.h"
#include "gameplay/Collectable.h"
#include "gameplay/EnemyTestKit.h"
#include "gameplay/GameManager.h"
#include "app/AppSession.h"
#include "app/runner/LevelLoopBot.h"
#include "gameplay/InfinityRoad.h"
#include "gameplay/GameTypes.h"
#include "gameplay/Player.h"
#include "gameplay/SpawnGroup.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Log.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneDrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// Starts short routines of several sizes, as the game does for every shot, hit and spawn.
class Blinker : public platform::Behaviour {
public:
    int ended = 0;
    platform::Routine Blink(float seconds) {
        co_await platform::WaitForSeconds(seconds);
        ++ended;
    }
    platform::Routine BlinkTwice(float seconds) {
        co_await Blink(seconds);
        float waited[16] = {};  // a larger frame
        for (float& w : waited)
            w = seconds;
        co_await platform::WaitForSeconds(waited[15]);
        ++ended;
    }
};

// A combat scene (pools, runtime parent, targets) with a projectile weapon's factory.
class CombatRoom : public combat_test::CombatTest {
protected:
    Game::Weapon::ProjectileWeaponFactory factory;
};

class FrameAllocationTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetConsoleEnabled(false); }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    void Start(const std::string& scene) {
        platform::Input::Of(engine).SetScreenSize(540, 960);
        const app::StartResult start = app::StartGame(std::string(RUNNER_SOURCE_DIR) + "/content", scene);
        ASSERT_TRUE(start.ok) << (start.errors.empty() ? std::string() : start.errors[0]);
    }
    // One frame and the draw list a renderer would build after it; with a finger down, it sways across
    // the screen before the frame as a player's drag would.
    void Frame() {
        if (fingerDown) {
            fingerPhase += kFrameTime;
            platform::Input::Of(engine).TouchMove(kFinger, {270.0f + 120.0f * std::sin(fingerPhase * 2.0f), 300.0f});
        }
        engine.Frame(kFrameTime);
        drawList.Rebuild(engine.scene(), platform::RenderSettings::Of(engine), 540.0f / 960.0f);
    }
    // One frame played, with its allocations; steady when it created no object and started no routine
    // (making either allocates it).
    struct CountedFrame {
        std::uint64_t allocations;
        bool steady;
    };
    CountedFrame CountFrame() {
        const std::uint64_t created = engine.scene().objectsCreated();
        const std::uint64_t started = engine.scene().routines().startedCount();
        const std::uint64_t before = AllocationCounter::count();
        Frame();
        const std::uint64_t allocations = AllocationCounter::count() - before;
        return {allocations, engine.scene().objectsCreated() == created &&
                                 engine.scene().routines().startedCount() == started};
    }
    // Plays `frames` frames and returns the allocations of each steady one.
    std::vector<std::uint64_t> SteadyFrameAllocations(int frames) {
        std::vector<std::uint64_t> counts;
        counts.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const CountedFrame frame = CountFrame();
            if (frame.steady) counts.push_back(frame.allocations);
        }
        return counts;
    }
    void ExpectSteadyFramesAllocateNothing(int warmFrames, int frames) {
        for (int i = 0; i < warmFrames; ++i)
            Frame();
        const std::vector<std::uint64_t> counts = SteadyFrameAllocations(frames);
        ASSERT_GE(counts.size(), static_cast<std::size_t>(frames / 2)) << "too few steady frames to judge";
        std::uint64_t total = 0;
        int allocating = 0;
        for (std::uint64_t c : counts) {
            total += c;
            allocating += c > 0 ? 1 : 0;
        }
        EXPECT_EQ(total, 0u) << allocating << " of " << counts.size() << " steady frames allocated";
    }

    // The first level launched and its first moments played (its first objects out of the pools).
    void PlayUntilTheLevelIsLoaded(GameManager& manager, runner::LevelLoopBot& bot) {
        bool levelStarted = false;
        manager.LevelStarted += [&](const Configs::LevelConfig&) { levelStarted = true; };
        for (int i = 0; i < 600 && !levelStarted; ++i) {
            Frame();
            bot.Step();
        }
        ASSERT_TRUE(levelStarted);
        for (int i = 0; i < 120; ++i) {
            Frame();
            bot.Step();
        }
    }

    static constexpr int kFinger = 3;
    game_test::TempDataDirectory data;
    platform::Engine engine;
    platform::SceneDrawList drawList;
    bool fingerDown = false;
    float fingerPhase = 0.0f;
};

}  // namespace

TEST_F(FrameAllocationTest, AWarmDemoFrameAllocatesNothing) {
    Start("scenes/Demo");
    ExpectSteadyFramesAllocateNothing(300, 240);
}

TEST_F(FrameAllocationTest, AWarmGameSceneFrameAllocatesNothing) {
    Start("scenes/Main");
    ExpectSteadyFramesAllocateNothing(300, 240);
}

// The finger goes through the engine's input as on a phone: the touch lists it commits every frame, the
// drag that slides the hero, the aim.
TEST_F(FrameAllocationTest, AWarmGameSceneFrameWithAFingerDownAndMovingAllocatesNothing) {
    Start("scenes/Main");
    platform::Input::Of(engine).TouchDown(kFinger, {270.0f, 300.0f});
    fingerDown = true;
    ExpectSteadyFramesAllocateNothing(1200, 240);
    ASSERT_EQ(platform::Input::touchCount(), 1);
    EXPECT_EQ(platform::Input::GetTouch(0).phase, platform::TouchPhase::Moved);
}

// Real play judged over a stretch chosen by what happens in it: the hero fires by itself, enemies come,
// die and drop orbs the magnet pulls in, the hero levels up (the game pauses on the choice) and the
// level-loop bot picks an upgrade. The first ten seconds after the warm-up that hold kills, pick-ups and
// a level-up with its pause allocate nothing: enemies and orbs come from pools warmed while the level
// loaded.
TEST_F(FrameAllocationTest, AStretchOfPlayWithKillsPickUpsAndALevelUpAllocatesNothing) {
    Start("scenes/Main");
    runner::LevelLoopBot bot(7);
    Player* hero = engine.scene().FindObjectOfType<Player>();
    auto* spawner = engine.scene().FindObjectOfType<Game::EnemySpawner>();
    ASSERT_TRUE(hero && spawner);
    struct FrameRecord {
        std::uint64_t allocations = 0;
        bool madeObjects = false, paused = false;
        int kills = 0, pickUps = 0, levelUps = 0;
    };
    std::vector<FrameRecord> frames(60 * 240);
    std::size_t at = 0;
    spawner->EnemyKilled += [&](Enemy*) { ++frames[at].kills; };
    hero->XpValueChanged += [&](float) { ++frames[at].pickUps; };
    hero->LevelChanged += [&](int) { ++frames[at].levelUps; };
    for (; at < frames.size(); ++at) {
        const std::uint64_t created = engine.scene().objectsCreated();
        const std::uint64_t before = AllocationCounter::count();
        Frame();
        frames[at].allocations = AllocationCounter::count() - before;
        frames[at].madeObjects = engine.scene().objectsCreated() != created;
        frames[at].paused = platform::Time::timeScale() == 0.0f;
        bot.Step();  // the player's taps: an upgrade picked may make its weapon
    }
    constexpr std::size_t kWarm = 60 * 60, kStretch = 60 * 10;
    for (std::size_t first = kWarm; first + kStretch <= frames.size(); ++first) {
        FrameRecord sum;
        for (std::size_t i = first; i < first + kStretch; ++i) {
            sum.paused = sum.paused || frames[i].paused;
            sum.kills += frames[i].kills;
            sum.pickUps += frames[i].pickUps;
            sum.levelUps += frames[i].levelUps;
        }
        if (!sum.paused || sum.kills == 0 || sum.pickUps == 0 || sum.levelUps == 0) continue;
        std::string allocating;
        for (std::size_t i = first; i < first + kStretch; ++i) {
            if (frames[i].allocations > 0)
                allocating += " frame " + std::to_string(i) + ": " + std::to_string(frames[i].allocations) +
                              (frames[i].madeObjects ? " (made objects)" : "");
        }
        EXPECT_EQ(allocating, "") << "frames " << first << " to " << first + kStretch << " hold " << sum.kills
                                  << " kills, " << sum.pickUps << " pick-ups and " << sum.levelUps << " level-ups";
        return;
    }
    FAIL() << "no stretch of play held kills, pick-ups and a level-up with its pause";
}

// Once the level is loaded, two moments of play that come once each allocate nothing either: a level-up
// whose chosen upgrade is a hero bonus never held before (the panel shows its cards, the game pauses, the
// bonus is made and the game plays on), and the first frame-rate report with the slowest tenth in it (a
// longer event than any report before it), which comes later in game time than it would without the pause.
TEST_F(FrameAllocationTest, ALevelUpToANewHeroBonusAndTheFirstFullFrameRateReportAllocateNothing) {
    Start("scenes/Main");
    runner::LevelLoopBot bot(7);
    auto* manager = engine.scene().FindObjectOfType<GameManager>();
    Player* hero = engine.scene().FindObjectOfType<Player>();
    ASSERT_TRUE(manager && hero && hero->perksHolder && manager->uiRoot());
    Game::UiRoot& ui = *manager->uiRoot();
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLevelIsLoaded(*manager, bot));

    // Level-ups until one offers a hero bonus the hero does not hold; the ones before take any offer.
    const auto newBonusOffered = [&]() -> int {
        const std::vector<Core::Perk::IPerkData*>& offers = ui.offeredUpgrades();
        for (std::size_t i = 0; i < offers.size(); ++i) {
            if (dynamic_cast<Core::Perk::PlayerPerkData*>(offers[i]) && !hero->perksHolder->Contains(offers[i]->Name()))
                return static_cast<int>(i);
        }
        return -1;
    };
    std::string chosen;
    for (int round = 0; round < 8 && chosen.empty(); ++round) {
        const std::uint64_t objects = engine.scene().objectsCreated();
        const std::uint64_t before = AllocationCounter::count();
        hero->AddXp(hero->MaxXp());  // an orb's worth that fills the bar
        Frame();
        const bool paused = platform::Time::timeScale() == 0.0f;
        const int pick = newBonusOffered();
        ASSERT_TRUE(ui.IsUpgradePanelShown());
        if (pick >= 0) chosen = ui.offeredUpgrades()[static_cast<std::size_t>(pick)]->Name();
        ASSERT_TRUE(ui.ChooseUpgrade(pick >= 0 ? pick : 0));
        Frame();
        const std::uint64_t allocations = AllocationCounter::count() - before;
        if (chosen.empty()) {
            for (int i = 0; i < 60; ++i)
                Frame();
            continue;
        }
        EXPECT_TRUE(paused) << "the level-up paused the game";
        EXPECT_EQ(platform::Time::timeScale(), 1.0f);
        EXPECT_EQ(hero->perksHolder->GetLevelByName(chosen), 1);
        EXPECT_EQ(engine.scene().objectsCreated(), objects);
        EXPECT_EQ(allocations, 0u) << "choosing " << chosen;
    }
    ASSERT_FALSE(chosen.empty()) << "no level-up offered a hero bonus never held";

    // The reports go to the analytics log: the first line with the slowest tenth is the one watched.
    const std::string log = platform::Analytics::LogPath();
    const auto lines = [&] {
        std::ifstream in(log);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    };
    std::size_t seen = lines().size();
    for (int i = 0; i < 60 * 90; ++i) {
        const CountedFrame frame = CountFrame();
        bot.Step();
        const std::vector<std::string> now = lines();
        for (std::size_t line = seen; line < now.size(); ++line) {
            if (now[line].find("\"fps_stats\"") == std::string::npos ||
                now[line].find("\"fps_min10_average\"") == std::string::npos)
                continue;
            ASSERT_TRUE(frame.steady) << "the report's frame made objects: it cannot be judged alone";
            EXPECT_EQ(frame.allocations, 0u) << now[line];
            return;
        }
        seen = now.size();
    }
    FAIL() << "no full frame-rate report in a minute and a half of play";
}

// Whatever a level-up shows, and whichever held weapon it raises: with the level loaded, the cards show
// every level of every perk of the game (the longest titles and descriptions, the longest rows of stars)
// while the game is paused, and the hero's first weapon is raised a level (set up again with its new
// description), without making or allocating anything.
TEST_F(FrameAllocationTest, EveryPerkLevelOnTheCardsAndAHeldWeaponRaisedAllocateNothing) {
    Start("scenes/Main");
    runner::LevelLoopBot bot(7);
    auto* manager = engine.scene().FindObjectOfType<GameManager>();
    auto* panel = engine.scene().FindObjectOfType<Game::UpgradePanel>(true);  // hidden until a level-up
    Player* hero = engine.scene().FindObjectOfType<Player>();
    ASSERT_TRUE(manager && manager->gameConfig() && manager->uiRoot() && panel && hero && hero->perksHolder);
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheLevelIsLoaded(*manager, bot));
    std::vector<Core::Perk::IPerkData*> levels;
    for (Core::Perk::PerkSet* set : manager->gameConfig()->Perks()) {
        for (Core::Perk::PerkConfig* level : set->Perks())
            levels.push_back(level);
    }
    ASSERT_GE(levels.size(), 8u);
    const auto* weapon = dynamic_cast<const Core::Perk::WeaponPerk*>((*hero->perksHolder->GetPerks())[0].get());
    ASSERT_TRUE(weapon);
    const std::string weaponName = weapon->Name();
    Core::Perk::IPerkData* nextLevel = nullptr;
    for (Core::Perk::PerkSet* set : manager->gameConfig()->Perks()) {
        if (set->Name() == weaponName) nextLevel = set->GetPerkByLevel(weapon->Level() + 1);
    }
    ASSERT_TRUE(nextLevel && nextLevel->Level() == weapon->Level() + 1) << weaponName;

    std::vector<Core::Perk::IPerkData*> offers(3);
    const std::uint64_t objects = engine.scene().objectsCreated();
    const std::uint64_t before = AllocationCounter::count();
    platform::Time::SetTimeScale(0.0f);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (std::size_t card = 0; card < offers.size(); ++card)
            offers[card] = levels[(i + card) % levels.size()];
        panel->Fill(offers);
        Frame();
    }
    manager->uiRoot()->UpgradeSelected.Raise(*nextLevel);  // the game plays on
    Frame();
    const std::uint64_t allocations = AllocationCounter::count() - before;

    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(hero->perksHolder->GetLevelByName(weaponName), nextLevel->Level());
    const Core::Perk::IPerkData* last = levels.back();
    EXPECT_EQ(panel->Buttons()[0]->Description(), last->Description());
    EXPECT_EQ(engine.scene().objectsCreated(), objects);
    EXPECT_EQ(allocations, 0u);
}

// The game's logs are on in play (the console, the page's log): a line of play, with the object it
// concerns, is written into kept storage, so a hit on the hero logged to a listening sink allocates
// nothing once the first line has been written.
// A headshot's popup comes from the effect pools and goes back when its time is up: once the first
// ones grew the pool, headshot after headshot, before and after a pause that holds the popups up (their
// time is game time), allocates nothing.
TEST_F(FrameAllocationTest, HeadshotPopupsShownAgainAcrossAPauseAllocateNothing) {
    Start("scenes/Main");
    auto* spawner = engine.scene().FindObjectOfType<Game::EnemySpawner>();
    auto* pools = Game::RunnerPoolManager::Instance();
    const auto* popupAsset = platform::AssetDatabase::Current().Find<platform::Template>("templates/effects/HeadshotPopup");
    ASSERT_TRUE(spawner && pools && popupAsset);
    for (int i = 0; i < 300; ++i)
        Frame();
    std::uint64_t inHeadshots = 0;
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i % 6 == 0) {
                const std::uint64_t before = AllocationCounter::count();
                spawner->EnemyHeadshotHappened(platform::Vector3(0.5f, 1.5f, 20.0f));
                inHeadshots += AllocationCounter::count() - before;
            }
            Frame();
        }
    };
    play(120);  // the pool grows to the popups of 0.8 s of headshots
    const Core::Utils::SimplePool<platform::Transform>* popups = pools->FindEffectPool(*popupAsset->root());
    ASSERT_NE(popups, nullptr);
    inHeadshots = 0;
    play(120);
    const std::size_t up = popups->busyCount();
    EXPECT_GT(up, 0u);
    platform::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_EQ(popups->busyCount(), up) << "paused: the popups stay up";
    platform::Time::SetTimeScale(1.0f);
    play(120);
    EXPECT_EQ(inHeadshots, 0u);
    EXPECT_LE(popups->busyCount() + popups->freeCount(), 12u) << "popups go back and are shown again";
}

TEST(LogLines, AHitOnTheHeroLoggedToASinkAllocatesNothingOnceWarm) {
    struct Listener : platform::LogSink {
        int hits = 0;
        std::string last;  // written in place, as the engine writes its lines
        void Write(const platform::LogEntry& entry) override {
            if (entry.text.find("Received") == std::string::npos) return;
            ++hits;
            last.assign(entry.text);
            last += "  <";
            last += entry.context;
            last += '>';
        }
    } listener;
    platform::Engine engine;
    platform::Log::SetConsoleEnabled(false);
    platform::Log::AddSink(&listener);
    Player& hero = engine.scene().CreateObject("The hero of the long road").AddComponent<Player>();
    engine.Frame(kFrameTime);
    hero.TakeDamage(1.5e-20f);  // the first line makes the storage, for the longest line
    listener.last.reserve(256);
    const std::uint64_t before = AllocationCounter::count();
    for (const float damage : {12.5f, 0.001f, 1e20f, 3.0f})
        hero.TakeDamage(damage);
    const std::uint64_t allocations = AllocationCounter::count() - before;
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(listener.hits, 5);
    EXPECT_EQ(listener.last, "<color=red>Received 3 damage</color>  <The hero of the long road (Player)>");
    platform::Log::RemoveSink(&listener);
    platform::Log::SetConsoleEnabled(true);
}

// The game reports events of several shapes between two sends (a long frame-rate report, a short
// level event): once each shape was sent, reporting them again allocates nothing, in whatever order.
TEST(AnalyticsEvents, ReportedAgainInAnyOrderAllocateNothingOnceEachShapeWasSent) {
    const platform::AnalyticsParameters report = {
        {"fps_current_average", 58.5f}, {"fps_min10_average", 41.0f}, {"fps_min_short", 30.0f},
        {"fps_min_long", 44.0f},        {"quality_min", 0.5f},        {"quality_average", 0.75f},
        {"level_number", std::int32_t{3}}, {"wave_number", std::int32_t{2}}, {"time", 90.0f}};
    const platform::AnalyticsParameters levelEvent = {{"level_number", std::int32_t{3}}};
    const auto send = [&](bool reportFirst) {
        for (int i = 0; i < 2; ++i) {
            const bool reportNow = (i == 0) == reportFirst;
            platform::Analytics::ReportEvent(reportNow ? "fps_stats" : "level_started", reportNow ? report : levelEvent);
        }
        platform::Analytics::SendBuffered();
    };
    send(true);
    send(false);
    const std::uint64_t before = AllocationCounter::count();
    for (const bool reportFirst : {true, false, false, true, true})
        send(reportFirst);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
}

// A burst of hits starts many sounds in one frame (each kill, shot and pick-up has its own): the mixer
// has room for a crowd of voices from its start.
TEST(AudioVoices, ABurstOfSoundsInOneFrameAllocatesNothing) {
    platform::AudioClip clip;
    platform::AudioTone tone;
    tone.duration = 0.05f;
    clip.tones.push_back(tone);
    std::vector<float> out(2 * 64);
    {
        platform::AudioEngine warm;  // the clip makes its samples on its first play
        warm.Play(clip, {}, nullptr);
        warm.Render(out.data(), 64);
    }
    platform::AudioEngine audio;
    const std::uint64_t before = AllocationCounter::count();
    for (int i = 0; i < 100; ++i)
        audio.Play(clip, {}, nullptr);
    audio.Render(out.data(), 64);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(audio.VoiceCount(), 100);
}

// The road lays a tile at its front and trims one at its back every eight seconds: once it has gone
// round its window, every tile it lays is one it trimmed before, with the tile's road-side point, its
// props and its sway, and none of that allocates.
TEST(RoadTiles, TheRoadAdvancingPastTilesAllocatesNothingOnceWarm) {
    platform::Engine engine;
    Game::RegisterGameTypes();
    platform::Log::SetConsoleEnabled(false);
    const std::vector<std::pair<std::string, std::string>> files{
        {"templates/Tile", R"({"type": "Template", "root": {"name": "Tile",
            "components": [{"type": "RoadTile", "spawnPoints": [{"point": "#SpawnL", "waveMin": 99}]}],
            "children": [
              {"name": "Asphalt", "scale": [9, 0.1, 40], "components": [{"type": "MeshRenderer", "mesh": "Box"}]},
              {"name": "Flag", "position": [-7, 3, 0], "components": [{"type": "MeshRenderer", "mesh": "Box"},
                  {"type": "PeriodicMove", "wiggleSpeed": 6, "maxWiggleOffset": [0.1, 0, 0]}]},
              {"name": "Fan", "position": [7, 3, 0], "components": [{"type": "MeshRenderer", "mesh": "Box"},
                  {"type": "RotateAroundAxis", "rotationSpeed": 90}]},
              {"name": "SpawnL", "position": [-7, 0, 10]}]}})"},
        {"scenes/Road", R"({"type": "Scene", "objects": [
            {"name": "Road", "components": [{"type": "InfinityRoad", "roadParent": "#Road/RoadParent"}],
             "children": [{"name": "RoadParent"}]}]})"},
    };
    auto& assets = platform::AssetDatabase::Current();
    ASSERT_TRUE(assets.LoadTexts(files)) << (assets.errors().empty() ? "" : assets.errors()[0]);
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Road"));
    auto* road = engine.scene().FindObjectOfType<InfinityRoad>();
    ASSERT_TRUE(road);
    road->SetRoadElements({assets.Find<platform::Template>("templates/Tile")->root()->GetComponent<RoadTile>()});
    int laid = 0;
    road->TileSpawned += [&laid](RoadTile*) { ++laid; };
    const auto advance = [&](float metres) {
        const float seconds = metres / road->Speed();
        for (float t = 0.0f; t < seconds; t += 0.25f)
            engine.Frame(0.25f);
    };
    advance(2.0f * 40.0f);  // the window and the tile trimmed while the next one is laid
    const int laidWarm = laid;
    const std::uint64_t objects = engine.scene().objectsCreated();
    const std::uint64_t before = AllocationCounter::count();
    advance(6.0f * 40.0f);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_GE(laid - laidWarm, 6) << "the road did not go past the tiles";
    EXPECT_EQ(engine.scene().objectsCreated(), objects);
    EXPECT_EQ(road->SpawnedElements().size(), 7u);
    platform::Log::SetConsoleEnabled(true);
}

// Effects handed out by the pools every frame and returned by their DestroyAfterSeconds timers: once
// the pool has grown to the steady number, neither the hand-outs nor the timers allocate, also after a
// pause has held every timer for a while.
TEST(PooledEffects, ComingAndGoingEveryFrameAllocateNothingOnceWarm) {
    platform::Engine engine;
    Game::RegisterGameTypes();
    platform::Log::SetConsoleEnabled(false);
    ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts({
        {"templates/Spark", R"({"type": "Template", "root": {"name": "Spark", "components": [
            {"type": "DestroyAfterSeconds", "delay": 0.25}]}})"},
    }));
    const platform::GameObject& spark =
        *platform::AssetDatabase::Current().Find<platform::Template>("templates/Spark")->root();
    auto& pools = engine.scene().CreateObject("Pools").AddComponent<Game::RunnerPoolManager>();
    Game::RuntimeParent::Instance();
    const auto frame = [&](int handOuts) {
        for (int i = 0; i < handOuts; ++i)
            pools.GetNewEffect(spark);
        engine.Frame(kFrameTime);
    };
    for (int i = 0; i < 120; ++i)
        frame(5);
    const std::size_t steadyBusy = pools.FindEffectPool(spark)->busyCount();
    const std::uint64_t before = AllocationCounter::count();
    for (int i = 0; i < 120; ++i)
        frame(5);
    platform::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i)
        frame(0);
    EXPECT_EQ(pools.FindEffectPool(spark)->busyCount(), steadyBusy) << "paused: nothing went back";
    platform::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 120; ++i)
        frame(5);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(pools.FindEffectPool(spark)->busyCount(), steadyBusy);
    platform::Log::SetConsoleEnabled(true);
}

// A pool that grows makes room, as it grows, for all its elements to come back at once: releasing them,
// one by one or all together, and handing them out again (in frames that make nothing) allocates
// nothing, however many came out and whatever else the holder parks.
TEST(Pools, ReleasingAndHandingOutAgainTheElementsOfAGrownPoolAllocatesNothing) {
    platform::Engine engine;
    platform::Transform& holder = engine.scene().CreateObject("Holder").transform();
    platform::GameObject& sparkTemplate = engine.prototypes().CreateObject("Spark");
    platform::GameObject& smokeTemplate = engine.prototypes().CreateObject("Smoke");
    Core::Utils::SimplePool<platform::Transform> sparks(sparkTemplate.transform(), &holder);
    Core::Utils::SimplePool<platform::Transform> smoke(smokeTemplate.transform(), &holder);
    std::vector<platform::Transform*> out;
    out.reserve(64);
    for (const int count : {3, 17, 40}) {
        for (auto* pool : {&sparks, &smoke}) {
            out.clear();
            for (int i = 0; i < count; ++i)
                out.push_back(pool->Get());  // grows: makes copies
            const std::uint64_t before = AllocationCounter::count();
            for (platform::Transform* element : out)
                pool->Release(*element);
            for (int i = 0; i < count; ++i)
                out[static_cast<std::size_t>(i)] = pool->Get();
            pool->ReleaseAll();
            for (int i = 0; i < count; ++i)
                out[static_cast<std::size_t>(i)] = pool->Get();
            for (platform::Transform* element : out)
                pool->Release(*element);
            EXPECT_EQ(AllocationCounter::count() - before, 0u) << count << " of " << (pool == &sparks ? "sparks" : "smoke");
        }
    }
    EXPECT_EQ(holder.childCount(), 80);
}

// Pools that share one holder each grow while the others' elements are out: everything coming back to
// the holder at once, and going out again, allocates nothing, in whatever order the pools grew.
TEST(Pools, ElementsOfPoolsSharingAHolderAllComingBackAfterEachGrewAllocateNothing) {
    platform::Engine engine;
    platform::Transform& holder = engine.scene().CreateObject("Holder").transform();
    std::vector<std::unique_ptr<Core::Utils::SimplePool<platform::Transform>>> pools;
    for (const char* name : {"Spark", "Smoke", "Shell"})
        pools.push_back(std::make_unique<Core::Utils::SimplePool<platform::Transform>>(
            engine.prototypes().CreateObject(name).transform(), &holder));
    std::vector<std::vector<platform::Transform*>> out(pools.size());
    for (std::size_t i = 0; i < pools.size(); ++i) {  // each grows with the ones before it out
        for (int k = 0; k < 20 * static_cast<int>(i + 1); ++k)
            out[i].push_back(pools[i]->Get());
    }
    const std::uint64_t before = AllocationCounter::count();
    for (std::size_t i = 0; i < pools.size(); ++i) {
        for (platform::Transform* element : out[i])
            pools[i]->Release(*element);
    }
    for (std::size_t i = pools.size(); i-- > 0;) {
        for (platform::Transform*& element : out[i])
            element = pools[i]->Get();
    }
    const std::uint64_t allocations = AllocationCounter::count() - before;
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(holder.childCount(), 120);
    EXPECT_EQ(pools[2]->busyCount(), 60u);
}

// Destroying goes through lists of its own (the objects asked for, a subtree, the graveyard), and an
// object taken off its parent joins the scene's roots: a crowd made in a heap (as a level's pools are)
// that all become roots in one frame, then all go in another, allocate nothing in those frames.
TEST(SceneLists, ACrowdBecomingRootsAndThenDestroyedAllAtOnceAllocatesNothing) {
    platform::Engine engine;
    const auto makeCrowd = [&](int count) {
        platform::Transform& heap = engine.scene().CreateObject("Heap").transform();
        for (int i = 0; i < count; ++i) {
            platform::GameObject& body = engine.scene().CreateObject("Body " + std::to_string(i), &heap);
            for (const char* part : {"Head", "Arm", "Leg"})
                engine.scene().CreateObject(part, &body.transform());
        }
        engine.Frame(kFrameTime);
        return &heap;
    };
    // Each crowd's bodies become roots in one frame and go, with their heap, in the next.
    const auto scatterAndDestroy = [&](platform::Transform& heap, std::uint64_t& asRoots, std::uint64_t& gone) {
        std::vector<platform::Transform*> bodies = heap.children();
        std::uint64_t before = AllocationCounter::count();
        for (platform::Transform* body : bodies)
            body->SetParent(nullptr);
        engine.Frame(kFrameTime);
        asRoots = AllocationCounter::count() - before;
        before = AllocationCounter::count();
        for (platform::Transform* body : bodies)
            platform::Destroy(body->gameObject());
        platform::Destroy(heap.gameObject());
        engine.Frame(kFrameTime);
        gone = AllocationCounter::count() - before;
    };
    std::uint64_t asRoots = 0, gone = 0;
    scatterAndDestroy(*makeCrowd(3), asRoots, gone);  // the frame's own first uses
    platform::Transform* heap = makeCrowd(300);
    const std::uint64_t objects = engine.scene().objectsCreated();
    scatterAndDestroy(*heap, asRoots, gone);
    EXPECT_EQ(asRoots, 0u);
    EXPECT_EQ(gone, 0u);
    EXPECT_EQ(engine.scene().objectsCreated(), objects);
    EXPECT_EQ(engine.scene().FindObjectsOfType<platform::Transform>(true).size(), 0u);
}

// Charges fly under the runtime parent and shots' effects play there: once the pools have grown, all
// of both out under it at once allocates nothing, however the two pools grew.
TEST(PooledCharges, AllChargesAndEffectsOutUnderTheRuntimeParentAtOnceAllocateNothing) {
    platform::Engine engine;
    Game::RegisterGameTypes();
    platform::Log::SetConsoleEnabled(false);
    ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts({
        {"templates/Bolt", R"({"type": "Template", "root": {"name": "Bolt"}})"},
        {"templates/Flash", R"({"type": "Template", "root": {"name": "Flash", "components": [
            {"type": "DestroyAfterSeconds", "delay": 0.25}]}})"},
    }));
    const auto& assets = platform::AssetDatabase::Current();
    const platform::GameObject& bolt = *assets.Find<platform::Template>("templates/Bolt")->root();
    const platform::GameObject& flash = *assets.Find<platform::Template>("templates/Flash")->root();
    auto& pools = engine.scene().CreateObject("Pools").AddComponent<Game::RunnerPoolManager>();
    platform::Transform& runtime = Game::RuntimeParent::Instance().transform();
    pools.WarmChargePool(bolt, 40);
    std::vector<platform::GameObject*> out;
    for (int i = 0; i < 50; ++i)  // more charges than warmed
        out.push_back(pools.GetNewCharge(bolt));
    for (int i = 0; i < 30; ++i)  // the effect pool grows in play, by hand-outs
        out.push_back(pools.GetNewEffect(flash));
    for (platform::GameObject* each : out)
        each->transform().SetParent(nullptr);
    engine.Frame(kFrameTime);

    const std::uint64_t before = AllocationCounter::count();
    for (platform::GameObject* each : out)
        each->transform().SetParent(&runtime);
    const std::uint64_t allocations = AllocationCounter::count() - before;
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(runtime.childCount(), 80);
    platform::Log::SetConsoleEnabled(true);
}

// An explosive charge's blast gathers what is in its sphere into storage of its own, made with the copy
// (while the pool warms) rather than at its first blast: a copy that never blew up before, going off
// in a crowd, across the pause that holds its explosion, allocates nothing once another has gone off.
TEST_F(CombatRoom, AFreshShellsFirstBlastInACrowdAllocatesNothing) {
    Load({{"templates/Shell", R"({"type": "Template", "root": {"name": "Shell", "layer": 10, "components": [
              {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}, {"type": "ForwardMovement"},
              {"type": "ExplosiveBulletController"}]}})"},
          {"weapons/Mortar", R"({"type": "ProjectileWeaponData", "chargeData": {"collisionLayerMask": [9],
              "damage": 5, "knockbackChance": 0, "speed": 10, "lifetime": 10, "damageRadius": 4,
              "explosionDuration": 0.5, "template": "templates/Shell"}})"}});
    const auto& mortar = Data<Game::Weapon::ProjectileWeaponData>("weapons/Mortar");
    pools->WarmChargePool(*mortar.ChargeData().Template(), 2);
    std::vector<combat_test::Target*> crowd;
    for (int i = 0; i < 40; ++i)
        crowd.push_back(&AddTarget({-1.8f + 0.4f * static_cast<float>(i % 10), 0, -1.0f + 0.5f * static_cast<float>(i / 10)}));
    const auto blast = [&] {
        auto* shell = static_cast<Game::Weapon::ExplosiveBulletController*>(factory.CreateCharge(mortar.ChargeData()));
        shell->SetStartPosition({0, 0, 0});
        shell->SetDirection({0, 0, 1});
        shell->SetDamageMod(1.0f);
        shell->Fire();
        shell->OnTriggerEnter(*crowd.front()->collider);
        platform::Time::SetTimeScale(0.0f);
        for (int i = 0; i < 10; ++i)
            engine.Frame(kFrameTime);
        platform::Time::SetTimeScale(1.0f);
        for (int i = 0; i < 60; ++i)
            engine.Frame(kFrameTime);
        return shell;
    };
    Game::Weapon::ExplosiveBulletController* first = blast();  // the first blast of all: its timers' first use
    const auto* pool = pools->FindChargePool(*mortar.ChargeData().Template());
    ASSERT_TRUE(pool->IsFree(first->transform())) << "the explosion ended and the shell went back";
    for (combat_test::Target* target : crowd)
        target->damages.clear();
    const std::uint64_t objects = engine.scene().objectsCreated();
    const std::uint64_t before = AllocationCounter::count();
    Game::Weapon::ExplosiveBulletController* second = blast();
    const std::uint64_t allocations = AllocationCounter::count() - before;
    EXPECT_NE(second, first) << "the pool hands out the copy freed longest ago";
    EXPECT_TRUE(pool->IsFree(second->transform()));
    int damaged = 0;
    for (const combat_test::Target* target : crowd)
        damaged += target->damages == std::vector<float>{5.0f} ? 1 : 0;
    EXPECT_EQ(damaged, 40);
    EXPECT_EQ(engine.scene().objectsCreated(), objects);
    EXPECT_EQ(allocations, 0u);
}

// Once routines of each size have come and gone, a start takes its frame and its state from the memory
// of routines that ended: starting and ending routines every frame allocates nothing, across a pause too.
// A level's spawn groups are made while it loads, with the enemies for their points: placing them in
// play, a pause while they stand, the pools taking everything back at the level's end and the next level
// placing them again allocate nothing.
class GroupRoom : public enemy_test::EnemyWorld {};

TEST_F(GroupRoom, SpawnGroupsPlacedTakenBackAndPlacedAgainAllocateNothing) {
    Load({{"templates/Grunt",
           enemy_test::EnemyTemplate("Grunt", "Enemy", R"("Tier": 1, "Speed": 0, "collectableSpawnChance": 1)")},
          {"templates/Trio", R"({"type": "Template", "root": {"name": "Trio", "position": [0, 0, 2],
             "components": [{"type": "SpawnGroup"}], "children": [
               {"name": "A", "position": [-1, 0.3, 0], "components": [{"type": "SpawnPoint"}]},
               {"name": "B", "position": [0, 0.3, 1], "components": [{"type": "SpawnPoint"}]},
               {"name": "C", "position": [1, 0.3, 0], "components": [{"type": "SpawnPoint"}]}]}})"}});
    const std::vector<Configs::EnemySpawnData> candidates{{&Template("Grunt"), 1.0f}};
    const std::vector<platform::ObjRef<SpawnGroup>> groups{Template("Trio").GetComponent<SpawnGroup>()};
    spawner->Setup(groups, candidates);
    constexpr int kGroups = 4;
    std::vector<Enemy*> killedOnPoints;  // the first enemy of each group
    killedOnPoints.reserve(kGroups);
    spawner->EnemySpawned += [&](Enemy* enemy) {
        if (enemy->transform().parent()->gameObject().name() == "A") killedOnPoints.push_back(enemy);
    };
    pools->WarmEnemyPool(Template("Grunt"), 3 * kGroups, [this](platform::GameObject& copy) {
        spawner->PrepareEnemy(*copy.GetComponent<Enemy>());
    });
    pools->WarmCollectablePool(*Template("Orb").GetComponent<Collectable>(), 3 * kGroups);
    pools->WarmSpawnGroupPool(*groups[0], kGroups);
    holder->ReserveChildren(kGroups);  // as the level's parent for groups is made
    // As many enemies killed off the groups first: what deaths cost the first time is not the groups' doing.
    for (int i = 0; i < kGroups; ++i)
        spawner->SpawnRandomEnemyByTier(1, holder)->TakeDamage(1000.0f);
    Frames(8);
    pools->ReleaseAll();
    spawner->ForgetEnemiesInScene();
    killedOnPoints.clear();
    Frames(2);
    platform::Log::RemoveSink(&log);  // its entries are the test's, not the game's
    const std::uint64_t before = AllocationCounter::count();
    for (int level = 0; level < 2; ++level) {
        for (int i = 0; i < kGroups; ++i) {
            spawner->SpawnRandomGroup();
            Frames(1);
        }
        for (Enemy* enemy : killedOnPoints)
            enemy->TakeDamage(1000.0f);  // each drops its orb where it stood, on its point
        platform::Time::SetTimeScale(0.0f);
        Frames(4);
        platform::Time::SetTimeScale(1.0f);
        Frames(1);
        pools->ReleaseAll();
        spawner->ForgetEnemiesInScene();
        killedOnPoints.clear();
        Frames(1);
    }
    const std::uint64_t allocations = AllocationCounter::count() - before;
    platform::Log::AddSink(&log);
    EXPECT_EQ(allocations, 0u);
    const Game::RunnerPoolManager::Pool* pool = pools->FindSpawnGroupPool(Template("Trio"));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->freeCount(), static_cast<std::size_t>(kGroups)) << "all back, none made in play";
    EXPECT_EQ(holder->childCount(), 0);
}

TEST(Routines, StartedAndEndedEveryFrameAllocateNothingOnceWarm) {
    platform::Engine engine;
    Blinker& host = engine.scene().CreateObject("Host").AddComponent<Blinker>();
    const auto frame = [&] {
        host.StartRoutine(host.Blink(0.1f));
        host.StartRoutine(host.BlinkTwice(0.05f));
        engine.Frame(kFrameTime);
    };
    for (int i = 0; i < 60; ++i)
        frame();
    const int endedWarm = host.ended;
    const std::uint64_t before = AllocationCounter::count();
    for (int i = 0; i < 60; ++i)
        frame();
    platform::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
        engine.Frame(kFrameTime);
    platform::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_GE(host.ended - endedWarm, 3 * 100) << "the routines ran to their ends";
}

TEST(AllocationCounter, CountsEveryFormOfNew) {
    // Through volatile pointers, so that an optimiser may not leave a new-delete pair out.
    const std::uint64_t before = AllocationCounter::count();
    int* volatile one = new int(1);
    delete one;
    char* volatile some = new char[3];
    delete[] some;
    std::vector<double> grown(100);
    double* volatile data = grown.data();
    (void)data;
    EXPECT_EQ(AllocationCounter::count() - before, 3u);
}

// The physics world's lists take their room as colliders join: a crowd made up front (as a level's
// warm-up makes its pools) that later gathers into a chain of touching triggers, opens cells it never
// held, fills a sphere query with every one of them and is crossed by a ray, allocates nothing in the
// steps and queries that first reach those highs.
class PhysicsRoom : public platform::testing::PhysicsTest {};

TEST_F(PhysicsRoom, ACrowdReachingNewHighsAfterJoiningAllocatesNothing) {
    constexpr int kCount = 300;
    std::vector<platform::SphereCollider*> crowd;
    for (int i = 0; i < kCount; ++i)  // far apart: one cell each, touching nothing
        crowd.push_back(&Sphere("S" + std::to_string(i), {static_cast<float>(i % 20) * 40.0f, 0.0f,
                                                          static_cast<float>(i / 20) * 40.0f},
                                0.5f, true));
    std::vector<platform::Collider*> found(kCount + 1);
    const auto shuffle = [&](float by) {  // every one moves, within its cell
        for (int i = 0; i < kCount; ++i)
            crowd[static_cast<std::size_t>(i)]->transform().SetPosition(
                {static_cast<float>(i % 20) * 40.0f + by, 0.0f, static_cast<float>(i / 20) * 40.0f});
    };
    for (int frame = 0; frame < 4; ++frame) {
        shuffle(0.1f * static_cast<float>(frame % 2));
        Step();
        platform::Physics::OverlapSphereNonAlloc({0.0f, 0.0f, 0.0f}, 1.0f, found);
    }
    ASSERT_EQ(world.contactCount(), 0u);

    const std::uint64_t before = AllocationCounter::count();
    for (int i = 0; i < kCount; ++i)  // a chain far from where they were, each touching its neighbours
        crowd[static_cast<std::size_t>(i)]->transform().SetPosition({static_cast<float>(i) * 0.9f, 500.0f, 0.0f});
    Step();
    const std::size_t inSphere = platform::Physics::OverlapSphereNonAlloc({135.0f, 500.0f, 0.0f}, 200.0f, found);
    platform::RaycastHit hit;
    const bool struck = platform::Physics::Raycast({-10.0f, 500.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1000.0f,
                                                   platform::LayerMask::Everything(), hit);
    const std::uint64_t allocations = AllocationCounter::count() - before;

    EXPECT_EQ(world.contactCount(), static_cast<std::size_t>(kCount - 1));
    EXPECT_EQ(inSphere, static_cast<std::size_t>(kCount));
    ASSERT_TRUE(struck);
    EXPECT_EQ(hit.collider, crowd[0]);
    EXPECT_EQ(allocations, 0u);
}

// The same for the cells of the query grid: a crowd made in a heap spreads out over cells of its own.
TEST_F(PhysicsRoom, ACrowdSpreadingOverNewCellsAfterJoiningAllocatesNothing) {
    constexpr int kCount = 300;
    std::vector<platform::SphereCollider*> crowd;
    for (int i = 0; i < kCount; ++i)
        crowd.push_back(&Sphere("S" + std::to_string(i), {0.01f * static_cast<float>(i), 0.0f, 0.0f}, 0.5f));
    std::vector<platform::Collider*> found(kCount + 1);
    for (int frame = 0; frame < 4; ++frame) {
        for (int i = 0; i < kCount; ++i)
            crowd[static_cast<std::size_t>(i)]->transform().SetPosition(
                {0.01f * static_cast<float>(i) + 0.1f * static_cast<float>(frame % 2), 0.0f, 0.0f});
        Step();
        ASSERT_EQ(platform::Physics::OverlapSphereNonAlloc({0.0f, 0.0f, 0.0f}, 5.0f, found),
                  static_cast<std::size_t>(kCount));
    }

    const std::uint64_t before = AllocationCounter::count();
    for (int i = 0; i < kCount; ++i)  // a cell each (the cells are 2 across), well apart
        crowd[static_cast<std::size_t>(i)]->transform().SetPosition(
            {static_cast<float>(i % 20) * 10.0f + 1.0f, 1.0f, static_cast<float>(i / 20) * 10.0f + 1.0f});
    Step();
    const std::size_t inSphere = platform::Physics::OverlapSphereNonAlloc({1.0f, 1.0f, 1.0f}, 1.0f, found);
    platform::RaycastHit hit;
    const bool struck = platform::Physics::Raycast({-10.0f, 1.0f, 11.0f}, {1.0f, 0.0f, 0.0f}, 1000.0f,
                                                   platform::LayerMask::Everything(), hit);
    const std::uint64_t allocations = AllocationCounter::count() - before;

    EXPECT_EQ(inSphere, 1u);
    ASSERT_TRUE(struck);
    EXPECT_EQ(hit.collider, crowd[20]);
    EXPECT_EQ(allocations, 0u);
}
