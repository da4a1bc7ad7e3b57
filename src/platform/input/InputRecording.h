#pragma once
// The raw input a backend fed the engine, frame by frame, so that a run can be played again exactly:
// a recording attached to Input keeps every feeding call with the frame it was fed before, and
// FeedFrame hands a frame's calls to an Input again.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Input;

struct InputEvent {
    enum class Kind : std::uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseButton,
        Key,
        ReleaseAll,
        ScreenSize
    };
    int frame = 0;  // Time::frameCount() when fed: it takes effect in the next frame
    Kind kind = Kind::MouseMove;
    int a = 0;  // touch id, mouse button, key code or screen width
    int b = 0;  // down (1) or up (0), or screen height
    Vector2 position{0.0f};

    bool operator==(const InputEvent&) const = default;
};

class InputRecording {
public:
    std::vector<InputEvent> events;

    // Feeds `input` the events recorded before frame `frame` (events must be in frame order; the
    // recording remembers where it got to).
    void FeedFrame(Input& input, int frame);
    void Rewind() { _next = 0; }

private:
    std::size_t _next = 0;
};

}  // namespace platform
