/*
 * Reports the first touch as fractions of the screen size, so positions compare across
 * resolutions.
 */
#include "gameplay/TouchProcessor.h"

#include "platform/input/Input.h"
#include "platform/input/Screen.h"

// Needs a touch to be present, which HasInput() tells. On a screen 1080 wide, x = 540 gives 0.5.
platform::Vector2 TouchProcessor::GetPosition() const {
    const platform::Vector2 touch = platform::Input::GetTouch(0).position;
    return {touch.x / static_cast<float>(platform::Screen::width()),
            touch.y / static_cast<float>(platform::Screen::height())};
}

bool TouchProcessor::HasInput() const {
    return platform::Input::touchCount() > 0;
}
