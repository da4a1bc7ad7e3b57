#pragma once
// The device of the headless runner and the desktop: no haptics and no vibration.

#include "platform/packages/haptics/HapticsDevice.h"

namespace platform {

class PlainHapticsDevice final : public HapticsDevice {
public:
    bool IsHapticsSupported() const override { return false; }
    bool HasAmplitudeControl() const override { return false; }
    void PlayContinuous(float, float, float, const ContinuousHapticOptions&) override {}
    void Vibrate(int, int) override {}
};

}  // namespace platform
