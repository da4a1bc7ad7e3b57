// The road's decorations: PeriodicMove sways, RotateAroundAxis spins, both only while seen.

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/PeriodicMove.h"
#include "gameplay/RotateAroundAxis.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VisibilitySystem.h"
#include "platform/scene/Engine.h"

namespace {

using platform::Vector3;

// The tolerance absorbs float rounding in the cosine; tests that expect no movement compare
// exactly instead.
void ExpectClose(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class AmbientMotionTest : public ::testing::Test {
protected:
    // A decoration at (1, 2, 10), ahead of a camera at the origin looking along +z.
    template <class T>
    T& AddDecoration() {
        platform::GameObject& o = engine.scene().CreateObject("Decoration");
        o.transform().SetLocalPosition(start);
        o.AddComponent<platform::MeshRenderer>();
        return o.AddComponent<T>();
    }
    // Yaw is 0 along +z and grows towards +x: a forward of about (0.174, 0, 0.985) gives 10
    // degrees. The result wraps at 180, so it suits turns of less than half a circle.
    static float YawDegrees(const platform::Transform& t) {
        const Vector3 f = t.forward();
        return std::atan2(f.x, f.z) * platform::math::kRad2Deg;
    }

    platform::Engine engine;
    // Must stay below engine, since members are initialised in order of declaration and this one
    // is obtained from it.
    platform::VisibilitySystem& visibility = platform::VisibilitySystem::Of(engine);
    const Vector3 start{1.0f, 2.0f, 10.0f};
};

TEST_F(AmbientMotionTest, PeriodicMoveSwaysAroundItsStartByTheCosineOfGameTime) {
    engine.scene().CreateObject("Camera").AddComponent<platform::Camera>();
    PeriodicMove& sway = AddDecoration<PeriodicMove>();
    // No frame has run, so no camera has switched the sway on yet; ManualUpdate would do nothing
    // while it is disabled.
    sway.SetEnabled(true);
    sway.ManualUpdate();  // game time 0
    ExpectClose(sway.transform().localPosition(), start + Vector3(0.0f, 0.5f, 0.0f));

    const float pi = platform::math::kPi;
    // Twelve steps of 0.25 s reach 3.0 and a shorter last one lands on pi, where the cosine is -1.
    // The slack of 1e-4 ends the loop if rounding leaves a sliver; the cosine is flat there, so
    // the position shifts by far less than the tolerance.
    while (platform::Time::time() < pi - 1e-4f)
        engine.Frame(std::min(0.25f, pi - platform::Time::time()));
    ExpectClose(sway.transform().localPosition(), start + Vector3(0.0f, -0.5f, 0.0f));
}

TEST_F(AmbientMotionTest, RotateAroundAxisTurnsTenDegreesASecondAboutWorldUpAndNotWhilePaused) {
    engine.scene().CreateObject("Camera").AddComponent<platform::Camera>();
    RotateAroundAxis& spin = AddDecoration<RotateAroundAxis>();
    // A frame of zero length lets the camera see the object without spending game time, so the
    // second counted below starts from a yaw of 0.
    engine.Frame(0.0f);  // seen: switched on
    ASSERT_TRUE(spin.enabled());
    for (int i = 0; i < 4; ++i)
        engine.Frame(0.25f);
    EXPECT_NEAR(YawDegrees(spin.transform()), 10.0f, 1e-3f);
    // Frames still run at scale 0, but game time stands still, so another four of them must add no
    // turn.
    platform::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 4; ++i)
        engine.Frame(0.25f);
    EXPECT_NEAR(YawDegrees(spin.transform()), 10.0f, 1e-3f);
    // The scale is set through a static call, not on this test's engine, so it is put back by
    // hand.
    platform::Time::SetTimeScale(1.0f);
}

// Out of every camera's view the decorations are switched off and do not move; in view again they resume,
// the sway where absolute game time puts it.
TEST_F(AmbientMotionTest, DecorationsRestWhileUnseenAndResumeWhenSeen) {
    platform::Camera& camera = engine.scene().CreateObject("Camera").AddComponent<platform::Camera>();
    PeriodicMove& sway = AddDecoration<PeriodicMove>();
    RotateAroundAxis& spin = AddDecoration<RotateAroundAxis>();
    engine.Frame(0.25f);
    EXPECT_TRUE(sway.enabled());
    EXPECT_TRUE(spin.enabled());

    camera.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // looking away
    engine.Frame(0.25f);
    ASSERT_FALSE(sway.enabled());
    ASSERT_FALSE(spin.enabled());
    // Taken after the frame that switched them off, because that frame's updates ran before the
    // camera's new view was applied and could still move both.
    const Vector3 swayAt = sway.transform().localPosition();
    const platform::Quaternion spinAt = spin.transform().localRotation();
    for (int i = 0; i < 4; ++i)
        engine.Frame(0.25f);
    EXPECT_EQ(sway.transform().localPosition(), swayAt);
    EXPECT_EQ(spin.transform().localRotation(), spinAt);
    sway.ManualUpdate();  // switched off: no step either when called from outside
    spin.ManualUpdate();
    EXPECT_EQ(sway.transform().localPosition(), swayAt);
    EXPECT_EQ(spin.transform().localRotation(), spinAt);

    camera.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    engine.Frame(0.25f);  // seen after this frame's updates: on from the next
    engine.Frame(0.25f);
    EXPECT_TRUE(sway.enabled());
    // The expected height reads the clock itself, as the time spent unseen counts for the sway
    // too.
    ExpectClose(sway.transform().localPosition(),
                start + Vector3(0.0f, 0.5f * std::cos(platform::Time::time()), 0.0f));
    EXPECT_NE(spin.transform().localRotation(), spinAt);
}

TEST_F(AmbientMotionTest, ADecorationNoCameraHasSeenStaysAtRest) {
    PeriodicMove& sway = AddDecoration<PeriodicMove>();
    for (int i = 0; i < 4; ++i)
        engine.Frame(0.25f);
    EXPECT_FALSE(sway.enabled());
    // Exact equality works because a single update would already have lifted it by nearly 0.5.
    EXPECT_EQ(sway.transform().localPosition(), start);
}

}  // namespace
