#pragma once
// Vibration in the browser: navigator.vibrate, which Android browsers honour (others ignore it). The
// browser offers neither rich haptics nor a vibration strength.

#include "platform/packages/haptics/HapticsDevice.h"

namespace platform {

class WebHapticsDevice final : public HapticsDevice {
public:
    bool IsHapticsSupported() const override { return false; }
    bool HasAmplitudeControl() const override { return false; }
    void PlayContinuous(float intensity, float sharpness, float duration,
                        const ContinuousHapticOptions& options) override;
    void Vibrate(int milliseconds, int amplitude) override;
};

}  // namespace platform
