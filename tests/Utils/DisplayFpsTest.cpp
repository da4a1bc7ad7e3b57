// The on-screen frame-rate readout and the target frame rate it is read against.

#include <gtest/gtest.h>

#include "Utils/DisplayFps.h"
#include "gameplay/SetTargetFps.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace {

// The scene owns the label and the readout; the pointers kept here are valid as long as the engine
// is.
struct DisplayFpsTest : ::testing::Test {
    DisplayFpsTest() {
        auto& object = engine.scene().CreateObject("Fps");
        label = &object.AddComponent<platform::Text>();
        display = &object.AddComponent<Utils::DisplayFps>();
        display->text = label;
    }
    platform::Engine engine;
    platform::Text* label = nullptr;
    Utils::DisplayFps* display = nullptr;
};

// The readout's default count is 5, so four frames leave the label empty. The bracketed number is
// the average, the others are the single frames.
TEST_F(DisplayFpsTest, ShowsTheAverageThenEachFrameEveryCountFrames) {
    // Frame times of 1/32 and 1/16 s are exact in binary, so the rates come out as whole numbers.
    for (int i = 0; i < 4; ++i)
        engine.Frame(1.0f / 32.0f);
    EXPECT_EQ(label->text, "");
    engine.Frame(1.0f / 32.0f);
    EXPECT_EQ(label->text, "[32] \t32 \t32 \t32 \t32 \t32 \t");
    engine.Frame(1.0f / 16.0f);
    EXPECT_EQ(label->text, "[32] \t32 \t32 \t32 \t32 \t32 \t");  // the next five are being gathered
}

TEST_F(DisplayFpsTest, ContinuousShowsTheLastCountFramesEveryFrame) {
    display->continuous = true;
    display->count = 2;
    engine.Frame(1.0f / 32.0f);
    // The window is not full yet, so the average covers the one frame there is.
    EXPECT_EQ(label->text, "[32] \t32 \t");
    engine.Frame(1.0f / 16.0f);
    engine.Frame(1.0f / 16.0f);
    // With a count of 2 the first frame has dropped out; kept, it would show as a third entry of
    // 32.
    EXPECT_EQ(label->text, "[16] \t16 \t16 \t");
}

TEST_F(DisplayFpsTest, MeasuresRealTimeWhilePaused) {
    // At scale 0 game time stands still, so rates of 32 can only come from unscaled time.
    platform::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i)
        engine.Frame(1.0f / 32.0f);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(label->text, "[32] \t32 \t32 \t32 \t32 \t32 \t");
}

TEST(SetTargetFps, AppliesTheTargetInTheFirstFrameAndAgainOnlyWhenItChanges) {
    platform::Engine engine;
    auto& setter = engine.scene().CreateObject("Target").AddComponent<SetTargetFps>();
    // Set after the component is added, so the 60 below must come from the first frame.
    platform::Application::SetTargetFrameRate(-1);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
    platform::Application::SetTargetFrameRate(24);  // somebody else's change is left alone
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(platform::Application::targetFrameRate(), 24);
    setter.target = 30;
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
    // The rate is static and outlives this engine, so it is put back for later tests.
    platform::Application::SetTargetFrameRate(-1);
}

}  // namespace
