// The whole game played headless as a player would, on the real content: the runner's bots play the
// first two levels (kills, level-ups with an upgrade taken at each, the level-end panel shown and closed,
// the saved progress at the next level, nothing logged as an error); a hero that never moves dies, sees
// the death screen, and its restart reloads the scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Game/EnemySpawner.h"
#include "Game/SaveLoad/GameProgressManager.h"
#include "Game/SaveLoad/TempDataDirectory.h"
#include "app/AppSession.h"
#include "app/runner/LevelLoopBot.h"
#include "app/runner/SteeringBot.h"
#include "gameplay/GameManager.h"
#include "gameplay/Player.h"
#include "gameplay/UiDeadPanel.h"
#include "gameplay/UiLevelEndPanel.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiPointerSystem.h"
#include "platform/ui/UiTree.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kSeed = 11;
const std::string kContent = std::string(RUNNER_SOURCE_DIR) + "/content";

// What a player of one run saw, counted frame by frame.
struct Seen {
    int kills = 0;
    int heroLevelUps = 0;
    int upgradePanels = 0;  // frames in which the upgrade panel opened
    int levelEndPanels = 0;
    int deathScreens = 0;
};

// One run of the game scene in a fresh saved-data folder, watched after every frame.
class Playthrough : public ::testing::Test {
protected:
    void Start(const std::string& content = kContent) {
        platform::Log::SetConsoleEnabled(false);
        platform::Log::ResetCounts();
        const app::StartResult start = app::StartGame(content, "scenes/Main");
        ASSERT_TRUE(start.ok) << (start.errors.empty() ? "" : start.errors.front());
        Watch();
        loop.emplace(kSeed);
    }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    // (Again after a scene reload.) Listens to the scene's hero and spawner.
    void Watch() {
        platform::Scene& scene = engine.scene();
        player = scene.FindObjectOfType<Player>();
        ASSERT_TRUE(player);
        player->LevelChanged += [this](int) { ++seen.heroLevelUps; };
        if (auto* spawner = scene.FindObjectOfType<Game::EnemySpawner>())
            spawner->EnemyKilled += [this](Enemy*) { ++seen.kills; };
        levelEnd = scene.FindObjectOfType<UiLevelEndPanel>(true);
        dead = scene.FindObjectOfType<UiDeadPanel>(true);
        progress = scene.FindObjectOfType<Game::SaveLoad::GameProgressManager>(true);
        ASSERT_TRUE(levelEnd && dead && progress);
    }

    // One frame as the runner plays it: the finger (when it steers), the frame, then the level loop's
    // choices; what opened in the frame is counted before the bot closes it.
    void Frame() {
        if (steering) steering->Step(input, kFrame);
        const bool upgradeWasShown = ui() && ui()->IsUpgradePanelShown();
        const bool levelEndWasShown = levelEnd && levelEnd->IsShown();
        const bool deadWasShown = dead && dead->IsShown();
        engine.Frame(kFrame);
        if (!upgradeWasShown && ui() && ui()->IsUpgradePanelShown()) ++seen.upgradePanels;
        if (!levelEndWasShown && levelEnd && levelEnd->IsShown()) ++seen.levelEndPanels;
        if (!deadWasShown && dead && dead->IsShown()) ++seen.deathScreens;
        loop->Step();
        ++frames;
    }
    // Frames until `done` holds or `seconds` of frames have passed; whether it held.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        const int limit = frames + static_cast<int>(seconds / kFrame);
        while (!done() && frames < limit)
            Frame();
        return done();
    }
    Game::UiRoot* ui() { return engine.scene().FindObjectOfType<Game::UiRoot>(); }

    game_test::TempDataDirectory data;
    platform::Engine engine{{kSeed}};
    platform::Input& input = platform::Input::Of(engine);
    std::optional<runner::LevelLoopBot> loop;
    std::optional<runner::SteeringBot> steering;
    platform::ObjRef<Player> player;
    platform::ObjRef<UiLevelEndPanel> levelEnd;
    platform::ObjRef<UiDeadPanel> dead;
    platform::ObjRef<Game::SaveLoad::GameProgressManager> progress;
    Seen seen;
    int frames = 0;
};

// The saved progress's level, as the game reads it at its next start.
int SavedLevelAtTheNextStart() {
    platform::Engine engine({1});
    const app::StartResult start = app::StartGame(kContent, "scenes/Main");
    EXPECT_TRUE(start.ok);
    engine.Frame(kFrame);  // the scene starts, reading the saved progress
    const auto* progress = engine.scene().FindObjectOfType<Game::SaveLoad::GameProgressManager>(true);
    return progress ? progress->CumulativeLevel() : 0;
}

TEST_F(Playthrough, TheBotPlaysTheFirstTwoLevelsAndTheSaveHoldsTheThird) {
    steering.emplace(kSeed);
    Start();
    ASSERT_EQ(progress->CumulativeLevel(), 1);
    ASSERT_TRUE(PlayUntil([&] { return seen.levelEndPanels == 2; }, 300.0f))
        << "level " << progress->CumulativeLevel() << " after " << frames * kFrame << " s";

    EXPECT_GT(seen.kills, 0);
    EXPECT_GT(seen.heroLevelUps, 0);
    EXPECT_GT(seen.upgradePanels, 0);
    EXPECT_EQ(loop->upgradesPicked(), seen.upgradePanels) << "an upgrade taken at every offer";
    EXPECT_EQ(seen.deathScreens, 0);
    EXPECT_GT(player->Hp01(), 0.0f);
    EXPECT_EQ(platform::Log::ErrorCount(), 0);

    Frame();  // the bot continues from the second level-end panel
    EXPECT_FALSE(levelEnd->IsShown());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(progress->CumulativeLevel(), 3);
    EXPECT_EQ(SavedLevelAtTheNextStart(), 3);
}

TEST_F(Playthrough, AHeroThatNeverMovesDiesAndItsRestartReloadsTheScene) {
    // The real content with a hero of 60 health that does not regenerate: standing still it dies by the
    // second level. (At full health it lasts two to four levels, longer than this test should play.)
    const std::filesystem::path frail = data / "content";
    std::filesystem::copy(kContent, frail, std::filesystem::copy_options::recursive);
    const std::filesystem::path settings = frail / "configs/HeroSettings.json";
    nlohmann::json hero = nlohmann::json::parse(game_test::TempDataDirectory::Read(settings));
    hero["baseParameters"]["maxHealth"] = -40;  // the hero's running total of upgrades adds its own 100
    hero["baseParameters"]["regenerationPerSec"] = 0;
    game_test::TempDataDirectory::Write(settings, hero.dump());
    Start(frail.string());
    ASSERT_TRUE(PlayUntil([&] { return seen.deathScreens > 0; }, 240.0f))
        << "level " << progress->CumulativeLevel() << " after " << frames * kFrame << " s";
    const int diedIn = progress->CumulativeLevel();
    EXPECT_LE(diedIn, 2);
    EXPECT_GT(seen.kills, 0);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_EQ(player->Hp01(), 0.0f);
    EXPECT_EQ(platform::Log::ErrorCount(), 0);

    // The death screen stays while the game is paused: frames go by, game time does not.
    const float diedAt = platform::Time::time();
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_TRUE(dead->IsShown());
    EXPECT_EQ(platform::Time::time(), diedAt);

    // The player taps the restart control on the death screen.
    platform::UiPointerSystem::Of(engine);
    const platform::Button* restart = dead->gameObject().GetComponentInChildren<platform::Button>();
    ASSERT_TRUE(restart);
    const platform::Vector2 screen{static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
    const platform::Vector2 tap = platform::UiTree::ScreenRect(restart->gameObject(), screen).center();
    input.TouchDown(7, tap);
    Frame();
    input.TouchUp(7, tap);
    Frame();  // clicked: the scene reloads at the end of this frame

    EXPECT_FALSE(player) << "the old scene's hero is gone";
    Watch();
    EXPECT_EQ(player->Hp01(), 1.0f);
    EXPECT_FALSE(dead->IsShown());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    const float before = platform::Time::time();
    Frame();  // the new scene starts, reading the saved progress
    EXPECT_GT(platform::Time::time(), before) << "play goes on";
    EXPECT_EQ(progress->CumulativeLevel(), diedIn) << "the failed level is played again";
    EXPECT_EQ(seen.deathScreens, 1);
}

}  // namespace
