/*
 * Forwards play calls to the callbacks that are set, bringing the arguments into range first.
 */
#include "platform/packages/haptics/HookHapticsDevice.h"

#include <algorithm>

namespace platform {

void HookHapticsDevice::PlayContinuous(float intensity, float sharpness, float duration,
                                       const ContinuousHapticOptions& /*options*/) {
    // The options are dropped; an intensity of 1.4 arrives as 1, a negative duration as 0.
    if (playContinuous)
        playContinuous(std::clamp(intensity, 0.0f, 1.0f), std::clamp(sharpness, 0.0f, 1.0f),
                       std::max(duration, 0.0f));
}

void HookHapticsDevice::Vibrate(int milliseconds, int amplitude) {
    if (vibrate) vibrate(std::max(milliseconds, 0), std::clamp(amplitude, 0, 255));
}

}  // namespace platform
