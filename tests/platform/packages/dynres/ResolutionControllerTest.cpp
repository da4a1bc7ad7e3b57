// The render scale chosen from frame times: down under slow frames, back up when they are on time,
// and still on a steady load.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/packages/dynres/DynamicResolution.h"
#include "platform/packages/dynres/ResolutionController.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using platform::ResolutionController;

constexpr float kTarget = 1.0f / 60.0f;

// Feeds `seconds` of frames whose cost follows the drawn pixels (`fullCost` at scale 1), never
// faster than the display.
void RunLoad(ResolutionController& controller, float seconds, float fullCost) {
    for (float t = 0.0f; t < seconds;) {
        const float s = controller.scale();
        const float cost = fullCost * s * s;
        const float frame = std::max(cost, kTarget);
        controller.AddFrame(frame);
        t += frame;
    }
}

TEST(ResolutionController, LowersUnderSlowFramesDownToTheFloorAndNoFurther) {
    ResolutionController controller;
    controller.SetTargetFrameTime(kTarget);
    RunLoad(controller, 2.0f, 0.025f);
    EXPECT_LT(controller.scale(), 1.0f);
    RunLoad(controller, 60.0f, 0.2f);  // far too slow at any scale
    EXPECT_FLOAT_EQ(controller.scale(), 0.5f);
}

TEST(ResolutionController, RaisesTheScaleBackOnceFramesAreOnTimeAgain) {
    ResolutionController controller;
    controller.SetTargetFrameTime(kTarget);
    RunLoad(controller, 20.0f, 0.2f);
    ASSERT_FLOAT_EQ(controller.scale(), 0.5f);
    RunLoad(controller, 30.0f, 0.01f);
    EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
}

TEST(ResolutionController, OneSlowMomentDoesNotChangeTheScale) {
    ResolutionController controller;
    controller.SetTargetFrameTime(kTarget);
    RunLoad(controller, 0.6f, 0.05f);
    RunLoad(controller, 5.0f, 0.01f);
    EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
    EXPECT_EQ(controller.changes(), 0);
}

TEST(ResolutionController, SettlesOnASteadyLoadInsteadOfOscillating) {
    // 26 ms at full scale: on time at 0.8 and below, slow at 0.9 and above, so every raise to 0.9
    // is taken back; after two such tries 0.8 is where it stays.
    ResolutionController controller;
    controller.SetTargetFrameTime(kTarget);
    RunLoad(controller, 60.0f, 0.026f);
    const float settled = controller.scale();
    const int changes = controller.changes();
    EXPECT_LE(changes, 6);
    RunLoad(controller, 120.0f, 0.026f);
    EXPECT_EQ(controller.changes(), changes) << "still changing after a minute of the same load";
    EXPECT_FLOAT_EQ(controller.scale(), settled);
    EXPECT_NEAR(settled, 0.8f, 1e-4f);
}

TEST(DynamicResolution, ScaleSetByHandStaysAndIsWhatTheRendererDraws) {
    platform::Engine engine;
    auto& manager = engine.scene().CreateObject("Resolution").AddComponent<platform::DynamicResolution>();
    manager.SetScale(0.62f);
    for (int i = 0; i < 600; ++i)
        engine.Frame(0.1f);  // slow frames would lower an automatic one
    EXPECT_NEAR(manager.CurrentScale(), 0.6f, 1e-4f);
    EXPECT_NEAR(platform::DynamicResolution::RenderScale(), 0.6f, 1e-4f);
    platform::Destroy(manager.gameObject());
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(platform::DynamicResolution::RenderScale(), 1.0f);
}

TEST(DynamicResolution, FollowsRealFrameTimesWhilePaused) {
    platform::Engine engine;
    auto& manager = engine.scene().CreateObject("Resolution").AddComponent<platform::DynamicResolution>();
    platform::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 100; ++i)
        engine.Frame(0.05f);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_LT(manager.CurrentScale(), 1.0f);
}

}  // namespace
