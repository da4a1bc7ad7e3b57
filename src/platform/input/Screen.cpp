/*
 * Answers screen size queries from the current Input, falling back to fixed portrait dimensions
 * when there is none.
 */
#include "platform/input/Screen.h"

#include "platform/input/Input.h"

namespace platform {

int Screen::width() {
    const Input* input = Input::Current();
    return input ? input->screenWidth() : 1080;
}

int Screen::height() {
    const Input* input = Input::Current();
    return input ? input->screenHeight() : 1920;
}

}  // namespace platform
