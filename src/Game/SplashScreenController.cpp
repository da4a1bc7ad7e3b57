#include "Game/SplashScreenController.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace Game {

void SplashScreenController::Show() {
    startTime = GetTime();
}

float SplashScreenController::GetTime() {
    return platform::Time::unscaledTime();
}

void SplashScreenController::Update() {
    const float now = GetTime();
    const float a = (now - startTime) / fadeIn;
    if (a < 0.0f) return;
    if (a <= 1.0f) {
        SetFadeValue(a);
        return;
    }
    // From b = 1 to 1.2 the flash is held at transparent, so a frame that skipped past b = 1 still
    // clears it; after that the image is left alone.
    const float b = (now - startTime - fadeIn) / fadeOut;
    if (b <= 1.2f) SetFadeValue(1.0f - b);
}

void SplashScreenController::SetFadeValue(float value) {
    if (_image) _image->color.a = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace Game
