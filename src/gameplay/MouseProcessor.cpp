/*
 * Reports the mouse as fractions of the screen, so x 480 on a screen 1920 wide gives 0.25.
 */
#include "gameplay/MouseProcessor.h"

#include "platform/input/Input.h"
#include "platform/input/Screen.h"

platform::Vector2 MouseProcessor::GetPosition() const {
    const platform::Vector2 mouse = platform::Input::mousePosition();
    return {mouse.x / static_cast<float>(platform::Screen::width()),
            mouse.y / static_cast<float>(platform::Screen::height())};
}

bool MouseProcessor::HasInput() const {
    return platform::Input::GetMouseButton(0);
}
