#pragma once
// A device whose abilities are plain values and whose playing goes to callbacks: how a backend plugs
// its own calls in without the game seeing them (the web backend sends Vibrate to the browser's
// vibrate call on Android). An unset callback plays nothing.

#include <functional>

#include "platform/packages/haptics/HapticsDevice.h"

namespace platform {

class HookHapticsDevice final : public HapticsDevice {
public:
    bool hapticsSupported = false;
    bool amplitudeControl = false;
    std::function<void(float intensity, float sharpness, float duration)> playContinuous;
    std::function<void(int milliseconds, int amplitude)> vibrate;

    bool IsHapticsSupported() const override { return hapticsSupported; }
    bool HasAmplitudeControl() const override { return amplitudeControl; }
    void PlayContinuous(float intensity, float sharpness, float duration,
                        const ContinuousHapticOptions& options) override;
    void Vibrate(int milliseconds, int amplitude) override;
};

}  // namespace platform
