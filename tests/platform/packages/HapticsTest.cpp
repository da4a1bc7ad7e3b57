/*
 * Checks which device Haptics hands out and how HookHapticsDevice forwards requests to its
 * callbacks. The installed device is shared by the whole process, so the first test puts the plain
 * one back before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/packages/haptics/Haptics.h"
#include "platform/packages/haptics/HookHapticsDevice.h"
#include "platform/packages/haptics/PlainHapticsDevice.h"

using namespace platform;

TEST(Haptics, ThePlainDeviceIsThereUntilABackendInstallsOne) {
    EXPECT_NE(dynamic_cast<PlainHapticsDevice*>(&Haptics::Device()), nullptr);
    EXPECT_FALSE(Haptics::Device().IsHapticsSupported());
    EXPECT_FALSE(Haptics::Device().HasAmplitudeControl());
    Haptics::Device().Vibrate(100, 255);  // plays nothing, and is fine

    Haptics::SetDevice(std::make_unique<HookHapticsDevice>());
    EXPECT_NE(dynamic_cast<HookHapticsDevice*>(&Haptics::Device()), nullptr);
    // Passing null does not leave Haptics without a device: the plain one returns, so Device() can
    // still give a reference.
    Haptics::SetDevice(nullptr);
    EXPECT_NE(dynamic_cast<PlainHapticsDevice*>(&Haptics::Device()), nullptr);
}

TEST(Haptics, AHookDevicePassesRequestsOnWithinTheirRanges) {
    HookHapticsDevice device;
    std::vector<std::vector<float>> calls;
    // Both callbacks append to the same list, which checks the order of the calls along with their
    // values.
    device.vibrate = [&](int ms, int amp) {
        calls.push_back({static_cast<float>(ms), static_cast<float>(amp)});
    };
    device.playContinuous = [&](float i, float s, float d) { calls.push_back({i, s, d}); };
    // Values are clamped before the callback sees them: amplitude 300 becomes 255, negative
    // numbers become 0, and below intensity 1.5 becomes 1. The duration of 0.1 passes unchanged.
    device.Vibrate(100, 300);
    device.Vibrate(-5, -1);
    device.PlayContinuous(1.5f, -0.5f, 0.1f, ContinuousHapticOptions{});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (std::vector<float>{100, 255}));
    EXPECT_EQ(calls[1], (std::vector<float>{0, 0}));
    EXPECT_EQ(calls[2], (std::vector<float>{1.0f, 0.0f, 0.1f}));
}

TEST(Haptics, AHookDeviceWithoutCallbacksPlaysNothing) {
    // Neither callback is set, so the device has to test for one before calling it. The amplitude
    // flag is reported independently of them.
    HookHapticsDevice device;
    device.amplitudeControl = true;
    EXPECT_TRUE(device.HasAmplitudeControl());
    device.Vibrate(100, 10);
    device.PlayContinuous(0.5f, 0.5f, 0.1f, ContinuousHapticOptions{});
}
