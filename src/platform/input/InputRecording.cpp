/*
 * Replays recorded events into an Input through a cursor that only moves forward between rewinds.
 * Each call consumes the events up to the requested frame, passes on those stamped with exactly
 * that frame and leaves later ones for later calls. Going back to an earlier frame therefore needs
 * Rewind first.
 */
#include "platform/input/InputRecording.h"

#include "platform/input/Input.h"

namespace platform {

void InputRecording::FeedFrame(Input& input, int frame) {
    // The scan stops at the first later event, which is why frame order matters. With events at
    // frames 3, 5, 5 and 6, feeding frame 5 drops the first, feeds the next two and stops at 6.
    while (_next < events.size() && events[_next].frame <= frame) {
        const InputEvent& e = events[_next++];
        if (e.frame < frame) continue;  // from before the replay started: not this run's
        switch (e.kind) {
            case InputEvent::Kind::TouchDown:
                input.TouchDown(e.a, e.position);
                break;
            case InputEvent::Kind::TouchMove:
                input.TouchMove(e.a, e.position);
                break;
            case InputEvent::Kind::TouchUp:
                input.TouchUp(e.a, e.position);
                break;
            case InputEvent::Kind::TouchCancel:
                input.TouchCancel(e.a);
                break;
            case InputEvent::Kind::MouseMove:
                input.MouseMove(e.position);
                break;
            case InputEvent::Kind::MouseButton:
                input.MouseButton(e.a, e.b != 0);
                break;
            case InputEvent::Kind::Key:
                input.Key(static_cast<KeyCode>(e.a), e.b != 0);
                break;
            case InputEvent::Kind::ReleaseAll:
                input.ReleaseAll();
                break;
            case InputEvent::Kind::ScreenSize:
                input.SetScreenSize(e.a, e.b);
                break;
        }
    }
}

}  // namespace platform
