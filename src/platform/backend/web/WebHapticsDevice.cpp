/*
 * Turns haptic requests into plain timed vibrations, dropping strength and sharpness; a zero or
 * negative intensity, amplitude or duration plays nothing.
 */
#include "platform/backend/web/WebHapticsDevice.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace platform {
namespace {

EM_JS(void, BrowserVibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

void WebHapticsDevice::PlayContinuous(float intensity, float, float duration,
                                      const ContinuousHapticOptions&) {
    if (intensity <= 0.0f || duration <= 0.0f) return;
    // Seconds become whole milliseconds, rounded to the nearest: 0.25 gives 250.
    BrowserVibrate(static_cast<int>(std::lround(duration * 1000.0f)));
}

void WebHapticsDevice::Vibrate(int milliseconds, int amplitude) {
    if (milliseconds <= 0 || amplitude <= 0) return;
    BrowserVibrate(milliseconds);
}

}  // namespace platform
