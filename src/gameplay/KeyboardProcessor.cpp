#include "gameplay/KeyboardProcessor.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

int KeyboardProcessor::Direction() const {
    using platform::Input;
    using platform::KeyCode;
    const bool left = Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A);
    const bool right = Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D);
    return (right ? 1 : 0) - (left ? 1 : 0);
}

void KeyboardProcessor::Update() {
    // Real time, as a finger moves in real time: a paused game ignores the drag in any case.
    _position.x += static_cast<float>(Direction()) * slideSpeed * platform::Time::unscaledDeltaTime();
    ProcessInput();
}
