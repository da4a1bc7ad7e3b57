// The game manager's side of enemies: road-side spawns started by new road tiles, aiming, the boss bar,
// kills and headshots, bodies handed to the road; and the configuration check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyTestKit.h"
#include "Game/EnemyBoss.h"
#include "Game/GameStats/GameStatsManager.h"
#include "GameFlowTestKit.h"
#include "gameplay/Enemy.h"
#include "gameplay/InfinityRoad.h"
#include "gameplay/RoadTile.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"

namespace {

using platform::Vector3;

// The hero's default weapon in the hub scene: it never fires.
const char* kQuietWeapon = R"({"type": "MeleeWeaponData", "name": "Fists", "charges": 0})";

// The hub scene with a boss bar on the UI root.
std::string SceneWithBossBar() {
    // kHubScene is a plain character constant, so it is copied into a string first; replace()
    // needs something it can change.
    std::string scene = game_test::kHubScene;
    // Must stay character for character the UI line of kHubScene. If the two drift apart, find()
    // returns npos and replace() throws std::out_of_range, failing the tests that load this scene.
    const std::string plainUi = R"({"name": "UI", "components": [{"type": "UiRoot"}]})";
    // The bar starts inactive, so a test that later finds it active knows the boss's arrival
    // switched it on.
    const std::string ui = R"({"name": "UI", "components": [{"type": "Canvas"},
        {"type": "UiRoot", "bossHpBar": "#UI/BossBar"}], "children": [
      {"name": "BossBar", "active": false, "components": [{"type": "RectTransform"},
        {"type": "UiProgressBar", "progress": "#UI/BossBar/Fill"}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform"},
                                                     {"type": "Image", "imageType": "Filled"}]}]}]})";
    scene.replace(scene.find(plainUi), plainUi.size(), ui);
    return scene;
}

// Runs the whole hub scene with enemy templates and records the spawner's output. Tests either let
// the waves play or raise the road's and spawner's events by hand, so that only the manager's
// reaction is under test.
class GameManagerEnemiesTest : public game_test::GameFlowTest {
protected:
    void TearDown() override {
        // The engine belongs to the base fixture and would outlive this class's vectors, which the
        // handlers from LoadGame write to through `this`. Emptying the scene here keeps its
        // objects from outliving them.
        engine.scene().DestroyAll();
        platform::Random::ClearScript();
        // The time scale is global: a test that ends paused would leave the next test's game time
        // standing still.
        platform::Time::SetTimeScale(1.0f);
        GameFlowTest::TearDown();
    }

    // Three waves of a grunt (tier 1) and a brute (tier 2); the third lasts. `config` adds keys to the game
    // configuration.
    // `levels` replaces the level "L" and its waves: the game then plays those level files, in order.
    void LoadGame(const std::string& config = {}, const game_test::Files& levels = {}) {
        // The three templates and W1 to W3 are loaded even when `levels` is given; being loaded
        // does not make a wave play, only a listed level does.
        game_test::Files files{
            {"Layers", enemy_test::kLayers},
            {"templates/Orb", enemy_test::kOrb},
            {"templates/Grunt", enemy_test::EnemyTemplate("Grunt", "Enemy", R"("Tier": 1)")},
            {"templates/Brute", enemy_test::EnemyTemplate("Brute", "Enemy", R"("Tier": 2)")},
            {"templates/King", enemy_test::EnemyTemplate("King", "EnemyBoss", R"("Tier": 4, "maxHp": 100)")},
            {"templates/Popup", R"({"type": "Template", "root": {"name": "Popup"}})"},
            game_test::Wave("W1", kEnemies),
            game_test::Wave("W2", kEnemies),
            game_test::Wave("W3", std::string(kEnemies) + R"(, "delayAfterLastGroup": 1000)"),
        };
        // The inside of the "levels" JSON array: quoted paths separated by commas, without the
        // brackets.
        std::string levelList = "\"configs/L\"";
        if (levels.empty()) {
            files.push_back(
                game_test::Level("L", R"({"wave": "configs/W1"}, {"wave": "configs/W2"}, {"wave": "configs/W3"})"));
        } else {
            levelList.clear();
            for (const auto& file : levels) {
                files.push_back(file);
                // `levels` mixes wave and level files, and only texts that contain "LevelConfig"
                // are listed. For Crowd, Boss, L1, L2 the list becomes "configs/L1", "configs/L2",
                // in the order given, which is the order of play.
                if (file.second.find("\"LevelConfig\"") != std::string::npos)
                    levelList += (levelList.empty() ? "\"" : ", \"") + file.first + "\"";
            }
        }
        // `config` is pasted in after a comma, so it has to be bare key and value pairs, without
        // braces or a leading comma.
        files.emplace_back("configs/GameConfig", R"({"type": "GameConfig", "levels": [)" + levelList +
                                                     R"(], "headshotPopupTemplate": "templates/Popup")" +
                                                     (config.empty() ? "" : ", " + config) + "}");
        // The files are loaded here and not through GameFlowTest::Load, which would add the plain
        // hub scene under this same path.
        files.emplace_back("scenes/Test", SceneWithBossBar());
        files.emplace_back("configs/Fists", kQuietWeapon);
        ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(files)) << Errors();
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Test"));
        // Fills `manager` and `spawner`, which the subscriptions below dereference, so it has to
        // come first.
        Bind();
        road = engine.scene().FindObjectOfType<InfinityRoad>();
        // The event's index starts at 0 while the tests count from 1: index 2 makes `wave` 3.
        manager->WaveStarted += [this](int i) { wave = i + 1; };
        // Time and z are taken inside the event, because the enemy may have moved by the time a
        // test looks at it.
        spawner->EnemySpawned += [this](Enemy* enemy) {
            spawned.push_back(enemy);
            spawnTimes.push_back(platform::Time::time());
            spawnZs.push_back(enemy->transform().position().z);
        };
    }
    // A fragment for Wave's `extra`. Wave sets "enemySpawnCount" to 0, so W1 to W3 bring no
    // enemies of their own and the road-side tests can count `spawned` directly.
    static constexpr const char* kEnemies =
        R"("enemies": [{"enemy": "templates/Grunt", "spawnWeight": 1}, {"enemy": "templates/Brute", "spawnWeight": 1}])";

    // At least one frame runs even if the wave has already begun. W3's final delay of 1000 s is
    // 4000 frames, twice RunUntil's default limit, so wave 3 lasts through the tests that wait for
    // it.
    bool ReachWave(int number) {
        return RunUntil([&] { return wave >= number; });
    }
    // A tile with one road-side point at world z, announced as the road would: still (not on the road),
    // or `onRoad`, moving with it.
    RoadTile& AnnounceTile(float z, RoadTile::SpawnPoint point, bool onRoad = false) {
        platform::GameObject& object = engine.scene().CreateObject("Tile", onRoad ? road->RoadParent() : nullptr);
        RoadTile& tile = object.AddComponent<RoadTile>();
        platform::GameObject& marker = engine.scene().CreateObject("Point", &object.transform());
        // Set after parenting and in world coordinates, so z is where the point stands now,
        // however far the road has already moved.
        marker.transform().SetPosition({-6.0f, 0.0f, z});
        // `point` is the function's own copy: a caller can announce the same settings again, and
        // each tile gets its own marker.
        point.point = &marker.transform();
        tile.spawnPoints.push_back(point);
        // Raised last, because listeners receive the tile as it is and must find its spawn points
        // already filled in.
        road->TileSpawned.Raise(&tile);
        return tile;
    }

    // Instantiates a grunt directly, without asking the spawner, for tests that raise the
    // spawner's events themselves. The position is set after parenting, so (1, 0, 12) is a world
    // position.
    Enemy& AnEnemyUnder(platform::Transform& parent) {
        const auto* grunt = platform::AssetDatabase::Current().Find<platform::Template>("templates/Grunt");
        Enemy& enemy = *platform::Instantiate(*grunt->root(), &parent).GetComponent<Enemy>();
        enemy.transform().SetPosition({1, 0, 12});
        return enemy;
    }

    InfinityRoad* road = nullptr;
    // 0 until the first wave starts.
    int wave = 0;
    // Not owned: the pointers are good only while the enemies exist, so a test that crosses into
    // another level clears the list first.
    std::vector<Enemy*> spawned;
    // Filled together with `spawned` and `spawnZs`; the same index means the same enemy as long as
    // none of them is cleared alone.
    std::vector<float> spawnTimes;
    std::vector<float> spawnZs;
};

TEST_F(GameManagerEnemiesTest, RoadSidePointsWaitForTheirFirstWave) {
    LoadGame();
    // The game manager starts in the first frame, so the tile is announced only after it.
    Frames(1);
    AnnounceTile(10.0f, {});  // the defaults: from wave 3 on
    ASSERT_TRUE(ReachWave(2));
    AnnounceTile(10.0f, {});
    Frames(8);
    EXPECT_TRUE(spawned.empty()) << "waves 1 and 2 are before the point's first wave";
    ASSERT_TRUE(ReachWave(3));
    AnnounceTile(10.0f, {});
    Frames(4);
    // One and not three: the tiles announced during waves 1 and 2 are not taken up again when wave
    // 3 begins.
    EXPECT_EQ(spawned.size(), 1u);
    RoadTile::SpawnPoint late;
    late.waveMax = 2;
    AnnounceTile(10.0f, late);
    Frames(8);
    EXPECT_EQ(spawned.size(), 1u) << "past the point's last wave";
    // The message is evaluated only when the check fails, and then there is at least one error
    // text to index.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << log.Texts(platform::LogLevel::Error)[0];
}

// The road moves towards the hero: a point spawns only inside (0, spawnDistance] of world z.
TEST_F(GameManagerEnemiesTest, ARoadSidePointSpawnsOnlyInsideItsDistanceWindow) {
    LoadGame();
    ASSERT_TRUE(ReachWave(3));
    // The default distance is 15, so 30 is too far, 10 is inside and -5 is already behind. The
    // tiles are not on the road, so the far one never comes nearer.
    for (const float z : {30.0f, 10.0f, -5.0f})
        AnnounceTile(z, {});
    Frames(8);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_FLOAT_EQ(spawnZs[0], 10.0f);
}

// The road lays its tiles far ahead of any spawn distance: their points spawn once the road has brought
// them within it, and the road stands still while the game is paused.
TEST_F(GameManagerEnemiesTest, APointLaidAheadOnTheMovingRoadSpawnsOnceWithinItsDistance) {
    LoadGame();
    ASSERT_TRUE(ReachWave(3));
    // On a road that stands still the point would stay at 120 and the checks for no spawn would
    // pass without showing anything.
    ASSERT_GT(road->Speed(), 0.0f);
    RoadTile& tile = AnnounceTile(120.0f, {}, true);
    const platform::Transform& point = *tile.spawnPoints[0].point.get();
    std::vector<float> zs;  // where the point's enemies came
    // Subscribing after the announcement is early enough, as no frame has run since. The parent
    // check keeps enemies of other points out of `zs`.
    spawner->EnemySpawned += [&](Enemy* enemy) {
        if (enemy->transform().parent() == &point) zs.push_back(enemy->transform().position().z);
    };
    Frames(8);
    EXPECT_TRUE(zs.empty()) << "still beyond its distance, at z " << point.position().z;
    platform::Time::SetTimeScale(0.0f);
    const float pausedAt = point.position().z;
    // As many frames as the unpaused run below may use, so a road that ignored the pause would
    // have time to bring the point into range.
    Frames(400);
    EXPECT_TRUE(zs.empty()) << "paused";
    EXPECT_FLOAT_EQ(point.position().z, pausedAt);
    platform::Time::SetTimeScale(1.0f);
    // 400 frames are 100 s for the 105 units from 120 to 15, so the road must average a little
    // over 1 unit per second.
    ASSERT_TRUE(RunUntil([&] { return !zs.empty(); }, 400)) << "the point is at z " << point.position().z;
    EXPECT_LE(zs[0], 15.0f);
    // Two frames of travel are allowed: one for the step that crosses 15 and one for the spawn in
    // the following frame. At a speed of 4, for example, the bound is 15 - 2 * 4 * 0.25 = 13.
    EXPECT_GT(zs[0], 15.0f - 2.0f * road->Speed() * kFrame) << "in the frame after it came within 15";
    Frames(8);
    EXPECT_EQ(zs.size(), 1u);
}

TEST_F(GameManagerEnemiesTest, TheChanceIsComparedWithOneDrawPerPoint) {
    struct Case {
        float chance;
        float r;
        bool spawns;
    };
    LoadGame();
    ASSERT_TRUE(ReachWave(3));
    // A point spawns when r <= chance, equality included: 0.5 against 0.5 spawns and 0.6 does not.
    // Hence a chance of 0 still spawns on a draw of exactly 0.
    for (const Case c : {Case{0.0f, 0.0f, true}, Case{0.0f, 0.01f, false}, Case{1.0f, 1.0f, true},
                         Case{0.5f, 0.6f, false}, Case{0.5f, 0.5f, true}}) {
        // The cases share one running game, so each looks only at what it added.
        const std::size_t before = spawned.size();
        RoadTile::SpawnPoint point;
        point.spawnChance = c.chance;
        // Scripted before the tile is announced, so that the value is in place when the chance is
        // drawn.
        platform::Random::Script({c.r});
        AnnounceTile(10.0f, point);
        Frames(4);
        EXPECT_EQ(spawned.size() - before, c.spawns ? 1u : 0u) << "chance " << c.chance << ", r " << c.r;
    }
}

// Three enemies half a second apart: the first after the smallest delay, as soon as the point is inside.
TEST_F(GameManagerEnemiesTest, APointGivesItsCountOfEnemiesItsDelayApart) {
    LoadGame();
    ASSERT_TRUE(ReachWave(3));
    RoadTile::SpawnPoint point;
    point.enemyCount = 3;
    point.enemySpawnDelay = 0.5f;
    const float announced = platform::Time::time();
    AnnounceTile(10.0f, point);
    // 2 s, while the third enemy is due at 1 s; a fourth at the same spacing would come at 1.5 s
    // and be noticed.
    Frames(8);
    ASSERT_EQ(spawnTimes.size(), 3u);
    EXPECT_FLOAT_EQ(spawnTimes[0] - announced, 0.25f) << "the first frame after the smallest delay";
    // The second follows the first by a single frame, and the third comes two frames after the
    // second.
    EXPECT_FLOAT_EQ(spawnTimes[1] - announced, 0.5f);
    EXPECT_FLOAT_EQ(spawnTimes[2] - announced, 1.0f);

    // A count of 0 gives no enemy at all; it is not raised to one.
    point.enemyCount = 0;
    AnnounceTile(10.0f, point);
    Frames(4);
    EXPECT_EQ(spawnTimes.size(), 3u);
}

TEST_F(GameManagerEnemiesTest, ARoadSideSpawnWaitsWhilePaused) {
    LoadGame();
    ASSERT_TRUE(ReachWave(3));
    RoadTile::SpawnPoint point;
    point.enemyCount = 2;
    point.enemySpawnDelay = 1.0f;
    AnnounceTile(10.0f, point);
    Frames(1);
    ASSERT_EQ(spawned.size(), 1u);
    platform::Time::SetTimeScale(0.0f);
    // 3 s of frames, three times the delay, so a wait on unscaled time would have ended by now.
    Frames(12);
    EXPECT_EQ(spawned.size(), 1u) << "the delay is game time";
    platform::Time::SetTimeScale(1.0f);
    Frames(4);
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(GameManagerEnemiesTest, AKilledEnemyIsCountedAndItsBodyRidesAwayWithTheRoad) {
    LoadGame();
    Frames(1);
    platform::Transform& fellAt = engine.scene().CreateObject("Where it fell").transform();
    Enemy& enemy = AnEnemyUnder(fellAt);
    // The statistics come from a shared instance, so the test compares with the count before the
    // kill.
    const int kills = Game::GameStats::GameStatsManager::Instance().GetStats().killCount;
    // The enemy is not actually killed: raising the event tests the manager's listener alone.
    spawner->EnemyKilled.Raise(&enemy);
    EXPECT_EQ(Game::GameStats::GameStatsManager::Instance().GetStats().killCount, kills + 1);
    platform::Transform* parent = enemy.transform().parent();
    ASSERT_NE(parent, nullptr);
    // Bodies go under an "Enemies" holder below the road parent, not directly under the road
    // parent.
    EXPECT_EQ(parent->gameObject().name(), "Enemies");
    EXPECT_EQ(parent->parent(), road->RoadParent());
    EXPECT_EQ(enemy.transform().position(), Vector3(1, 0, 12)) << "keeping its place";
}

TEST_F(GameManagerEnemiesTest, AKilledEnemyKeepsItsParentWhenBodiesStayOffTheRoad) {
    LoadGame(R"("attachDeadEnemiesToRoad": false)");
    Frames(1);
    platform::Transform& fellAt = engine.scene().CreateObject("Where it fell").transform();
    Enemy& enemy = AnEnemyUnder(fellAt);
    spawner->EnemyKilled.Raise(&enemy);
    EXPECT_EQ(enemy.transform().parent(), &fellAt);
    EXPECT_EQ(Game::GameStats::GameStatsManager::Instance().GetStats().killCount, 1);
}

TEST_F(GameManagerEnemiesTest, AHeadshotShowsThePopupAboveTheHeadOnTheRoadAndIsCounted) {
    LoadGame();
    Frames(1);
    const int before = Game::GameStats::GameStatsManager::Instance().GetStats().headshotCount;
    spawner->EnemyHeadshotHappened.Raise(Vector3(1, 2, 30));
    EXPECT_EQ(Game::GameStats::GameStatsManager::Instance().GetStats().headshotCount, before + 1);
    // Accepts the copy with or without the "(Clone)" suffix, so the test does not depend on how
    // instances are named.
    platform::Transform* popup = road->RoadParent()->Find("Popup(Clone)");
    if (!popup) popup = road->RoadParent()->Find("Popup");
    ASSERT_NE(popup, nullptr);
    // The popup stands 0.8 above the reported position, 2 + 0.8 = 2.8, with x and z unchanged.
    EXPECT_EQ(popup->position(), Vector3(1, 2.8f, 30));
}

TEST_F(GameManagerEnemiesTest, ABossShowsAFullBarThatFollowsItsHealth) {
    LoadGame();
    Frames(1);
    auto& bar = *engine.scene().Find("UI")->transform().Find("BossBar")->gameObject().GetComponent<Game::UI::UiProgressBar>();
    // The component is looked up by its base type, then cast because BossSpawned needs an
    // EnemyBoss; the King template supplies that type.
    auto* boss = dynamic_cast<Game::EnemyBoss*>(
        platform::Instantiate(*platform::AssetDatabase::Current().Find<platform::Template>("templates/King")->root())
            .GetComponent<Enemy>());
    ASSERT_NE(boss, nullptr);
    Frames(1);
    spawner->BossSpawned.Raise(boss);
    EXPECT_TRUE(bar.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar.Progress(), 1.0f);
    boss->TakeDamage(50.0f);
    // 50 of the template's 100 health is left. No frame runs in between, so the bar has to follow
    // the damage immediately.
    EXPECT_FLOAT_EQ(bar.Progress(), 0.5f);
}

// ---------------------------------------------------------------------------------------------------------

class CheckGameConfigTest : public game_test::GameFlowTest {
protected:
    // `levels` is the inside of the JSON array, and `extra` brings the levels and waves it names.
    // Trio asks for tiers 1, 2 and 3 while Grunt and Brute cover only 1 and 2, which leaves tier 3
    // unmatched.
    void LoadConfig(const std::string& levels, game_test::Files extra) {
        game_test::Files files{
            {"Layers", enemy_test::kLayers},
            {"templates/Orb", enemy_test::kOrb},
            {"templates/Grunt", enemy_test::EnemyTemplate("Grunt", "Enemy", R"("Tier": 1)")},
            {"templates/Brute", enemy_test::EnemyTemplate("Brute", "Enemy", R"("Tier": 2)")},
            {"templates/Trio", R"({"type": "Template", "root": {"name": "Trio", "components": [{"type": "SpawnGroup"}],
               "children": [{"name": "A", "components": [{"type": "SpawnPoint", "enemyTier": 1}]},
                            {"name": "B", "components": [{"type": "SpawnPoint", "enemyTier": 2}]},
                            {"name": "C", "components": [{"type": "SpawnPoint", "enemyTier": 3}]}]}})"},
            {"configs/GameConfig", R"({"type": "GameConfig", "levels": [)" + levels + "]}"},
        };
        files.insert(files.end(), extra.begin(), extra.end());
        files.emplace_back("scenes/Test", game_test::kHubScene);
        files.emplace_back("configs/Fists", kQuietWeapon);
        ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(files)) << Errors();
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Test"));
        Bind();
        // Drops whatever loading logged, so the tests can compare the complete list of messages
        // from CheckGameConfig.
        log.Clear();
    }
};

TEST_F(CheckGameConfigTest, ReportsATierTheWaveHasNoEnemyForOncePerOccurrence) {
    LoadConfig(R"("configs/L1", "configs/L2")",
               {game_test::Wave("Mixed", R"("spawnGroups": ["templates/Trio"], "enemies": [
                    {"enemy": "templates/Grunt", "spawnWeight": 1}, {"enemy": "templates/Brute", "spawnWeight": 1}])"),
                game_test::Level("L1", R"({"wave": "configs/Mixed"})"),
                game_test::Level("L2", R"({"wave": "configs/Mixed"})")});
    manager->CheckGameConfig();
    const std::string tierError = "Could not find enemy with tier 3 in wave Mixed !!! Tier requested from spawn group Trio";
    // Both levels use the one wave Mixed, so its tier 3 error appears twice; tiers 1 and 2 find
    // their enemies and add nothing.
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), (std::vector<std::string>{tierError, tierError}));
    // Enemy templates are judged separately from tiers: a missing tier does not stop this message.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "All enemies is valid"));
}

TEST_F(CheckGameConfigTest, NamesEachBrokenEnemyTemplateOnce) {
    // Two Enemy components in one template: the body's own and a stray one below it.
    std::string twice = enemy_test::EnemyTemplate("Twice", "Enemy", R"("Tier": 1)");
    // Has to match the text EnemyTemplate produces, as find() must succeed for the replacement;
    // the stray object becomes a sibling of Body under the root.
    const std::string body = R"("children": [{"name": "Body", )";
    twice.replace(twice.find(body), body.size(), R"("children": [{"name": "Stray", "components": [{"type": "Enemy"}]}, {"name": "Body", )");
    LoadConfig(R"("configs/L")",
               {{"templates/Twice", twice},
                game_test::Wave("A", R"("enemies": [{"enemy": "templates/Twice", "spawnWeight": 1}])"),
                game_test::Wave("B", R"("enemies": [{"enemy": "templates/Twice", "spawnWeight": 1},
                                                    {"enemy": "templates/Grunt", "spawnWeight": 1}])"),
                game_test::Level("L", R"({"wave": "configs/A"}, {"wave": "configs/B"})")});
    manager->CheckGameConfig();
    // Twice is used by both waves but reported once. The second entry is the closing summary,
    // whose text ends with a line break.
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              (std::vector<std::string>{"Enemy has more than 1 'Enemy' component!!! Twice",
                                        "Enemy with problems: Twice\n"}));
    EXPECT_FALSE(log.Contains(platform::LogLevel::Info, "All enemies is valid"));
}

TEST_F(CheckGameConfigTest, AGameWithoutLevelsIsValid) {
    LoadConfig("", {});
    manager->CheckGameConfig();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    // Comparing the whole list also shows that nothing else was logged as information.
    EXPECT_EQ(log.Texts(platform::LogLevel::Info), std::vector<std::string>{"All enemies is valid"});
}

}  // namespace

TEST_F(GameManagerEnemiesTest, ALevelLeftWithEnemiesAndABossStartsTheNextWithNoneCounted) {
    // Level 1 ends with three grunts and a boss still standing; level 2 waits for its own grunts only.
    const std::string still = R"("delayBeforeWave": 0, "delayBetweenGroups": 0.1, "delayAfterLastGroup": 0.5)";
    // `still` repeats delay keys that Wave has already written, and the later values override
    // them. Neither wave of L1 is a blocker, so that level can finish with its enemies alive.
    LoadGame({}, {game_test::Wave("Crowd", still + R"(, "enemySpawnCount": 3,
                      "enemies": [{"enemy": "templates/Grunt", "spawnWeight": 1}])"),
                  game_test::Wave("Boss", still + R"(, "enemySpawnCount": 1,
                      "enemies": [{"enemy": "templates/King", "spawnWeight": 1}])"),
                  game_test::Level("L1", R"({"wave": "configs/Crowd"}, {"wave": "configs/Boss"})"),
                  game_test::Level("L2", R"({"wave": "configs/Crowd", "isBlocker": true})")});
    ASSERT_TRUE(RunUntil([&] { return finished.size() == 1; }));
    // Three grunts from Crowd and one boss.
    ASSERT_EQ(spawner->EnemiesAlive(), 4);
    // The pointers belong to level 1's enemies; clearing them also makes the size count level 2's
    // spawns alone.
    spawned.clear();
    Continue();
    ASSERT_TRUE(RunUntil([&] { return spawned.size() == 3; }));
    Frames(2);  // the boss went with the old road
    EXPECT_EQ(spawner->EnemiesAlive(), 3);
    for (Enemy* enemy : spawned)
        enemy->DestroySelf();
    // Checked without running a frame: the count has to fall within DestroySelf itself.
    EXPECT_EQ(spawner->EnemiesAlive(), 0);
    // A blocker wave holds its level until no enemy is counted alive, so even one left over from
    // level 1 would use up these 200 frames, 50 s.
    EXPECT_TRUE(RunUntil([&] { return finished.size() == 2; }, 200)) << "the blocker wave waited for enemies of level 1";
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "Error in enemy counting"));
}
