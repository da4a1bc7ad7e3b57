// The level's progress bar easing towards the game manager's progress in game time.

#include <gtest/gtest.h>

#include "Game/UI/LevelProgressIndicator.h"
#include "gameplay/GameFlowTestKit.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"

namespace {

using game_test::GameConfigFile;
using game_test::Level;
using game_test::Wave;
using platform::Time;

// Puts a bar into a running one-wave level and raises the manager's event by hand, so each test
// picks both the target and the frame time.
class LevelProgressIndicator : public game_test::GameFlowTest {
protected:
    // A one-wave level whose game manager reports progress 0 at its start.
    void LoadWithBar() {
        // The long delay holds the wave back, so the level's own progress does not interfere with
        // the values a test raises.
        Load({Wave("W", R"("delayBeforeWave": 100)"),
              Level("L", R"({"wave": "configs/W"})"),
              GameConfigFile({"L"}),
              {"templates/Bar", R"({"type": "Template", "root": {"name": "Bar", "components": [
                 {"type": "Image", "imageType": "Filled"},
                 {"type": "LevelProgressIndicator", "progress": "#"}]}})"}});
        const auto* bars = platform::AssetDatabase::Current().Find<platform::Template>("templates/Bar");
        // ASSERT_TRUE can only return from a void function, which is why the helper hands over bar
        // and fill as members.
        ASSERT_TRUE(bars && bars->root());
        platform::GameObject& object = platform::Instantiate(*bars->root());
        fill = object.GetComponent<platform::Image>();
        bar = object.GetComponent<Game::UI::LevelProgressIndicator>();
        Frames(1);
    }
    Game::UI::LevelProgressIndicator* bar = nullptr;
    platform::Image* fill = nullptr;
};

// The step is the gap times frame time over factor. Rising, (1/60) / 3 of a gap of 1 gives 1/180;
// falling, 0.25 / 0.5 takes half the gap.
TEST_F(LevelProgressIndicator, MovesAFrameTimeOverTheFactorOfTheGapEachFrame) {
    LoadWithBar();
    manager->LevelProgressChanged.Raise(1.0f);
    engine.Frame(1.0f / 60.0f);
    EXPECT_NEAR(bar->CurrentProgress(), 1.0f / 180.0f, 1e-7f);
    manager->LevelProgressChanged.Raise(0.0f);
    const float before = bar->CurrentProgress();
    engine.Frame(0.25f);  // falling uses the quick factor 0.5: half the gap
    EXPECT_NEAR(bar->CurrentProgress(), before * 0.5f, 1e-7f);
}

// One normal frame leaves the bar partway, so there is still a gap that the ten paused frames
// could close. The exact comparison allows no drift.
TEST_F(LevelProgressIndicator, StandsStillWhileTheGameIsPaused) {
    LoadWithBar();
    manager->LevelProgressChanged.Raise(1.0f);
    engine.Frame(0.25f);
    const float shown = bar->CurrentProgress();
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(bar->CurrentProgress(), shown);
    Time::SetTimeScale(1.0f);
}

// 0.25 / 0.2 is 1.25 gaps, so the step must be capped at one gap: the bar lands on 0.5 instead of
// overshooting to 0.625.
TEST_F(LevelProgressIndicator, ReachesTheTargetInOneFrameLongerThanItsFactor) {
    LoadWithBar();
    bar->positiveSmoothingFactor = 0.2f;
    manager->LevelProgressChanged.Raise(0.5f);
    engine.Frame(0.25f);
    EXPECT_EQ(bar->CurrentProgress(), 0.5f);
    EXPECT_EQ(fill->fillAmount(), 0.5f);
}

}  // namespace
