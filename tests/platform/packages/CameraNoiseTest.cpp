/*
 * Runs CameraNoise on a camera for a second of small frames and checks that the shake stays
 * bounded, smooth and removable, then samples the static Noise function behind the same properties
 * directly. The component works through the object's local transform, so each Engine::Frame is
 * followed by a fresh read of the position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/packages/camera/CameraNoise.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

TEST(CameraNoise, MovesTheCameraSmoothlyAroundItsPlacementAndGivesItBackAtZeroGain) {
    Engine engine;
    GameObject& camera = engine.scene().CreateObject("Camera");
    camera.transform().SetLocalPosition({0.0f, 6.0f, -9.0f});
    auto& noise = camera.AddComponent<CameraNoise>();
    noise.amplitudeGain = 10.0f;
    Vector3 last = camera.transform().localPosition();
    float largest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        engine.Frame(1.0f / 120.0f);
        const Vector3 now = camera.transform().localPosition();
        const Vector3 offset = now - Vector3{0.0f, 6.0f, -9.0f};
        // Noise lies within -1 to 1, so no axis may stray further than its amplitude times the
        // gain of 10; the small extra allows for float rounding.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LE(std::abs(offset[axis]), noise.positionAmplitude[axis] * 10.0f + 1e-5f);
        largest = std::max(largest, glm::length(offset));
        EXPECT_LT(glm::length(now - last), 0.1f) << "frame " << i;  // no jumps between frames
        last = now;
    }
    // Guards against a pass by a camera that never moved, which would meet both limits above.
    EXPECT_GT(largest, 0.1f);
    // At zero gain the offset must vanish completely. If offsets piled up on the placement from
    // frame to frame, the camera would stay displaced here.
    noise.amplitudeGain = 0.0f;
    engine.Frame(1.0f / 120.0f);
    EXPECT_NEAR(glm::length(camera.transform().localPosition() - Vector3{0.0f, 6.0f, -9.0f}), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::angle(camera.transform().localRotation()), 0.0f, 1e-3f);
}

TEST(CameraNoise, NoiseStaysWithinOneAndIsContinuousAcrossLatticePoints) {
    for (int channel = 0; channel < 6; ++channel) {
        for (float t = 0.0f; t < 50.0f; t += 0.01f) {
            EXPECT_LE(std::abs(CameraNoise::Noise(t, channel)), 1.0f);
            EXPECT_LT(std::abs(CameraNoise::Noise(t + 0.001f, channel) - CameraNoise::Noise(t, channel)),
                      0.02f);
        }
        // Whole numbers are lattice points, where the noise is exactly zero in each channel, hence
        // the exact comparison.
        EXPECT_EQ(CameraNoise::Noise(3.0f, channel), 0.0f);
    }
}

}  // namespace
}  // namespace platform
