// Recorded input fed again gives every frame the same touches, buttons and keys as the first time.

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/scene/Engine.h"

namespace {

using platform::Input;
using platform::InputRecording;

// What the game could read of the input in one frame.
struct Seen {
    int touches = 0;
    platform::Vector2 touch{0.0f}, mouse{0.0f};
    bool button = false, key = false, keyDown = false;
    bool operator==(const Seen&) const = default;
};

Seen Look() {
    Seen seen;
    seen.touches = Input::touchCount();
    if (seen.touches) seen.touch = Input::GetTouch(0).position;
    seen.mouse = Input::mousePosition();
    seen.button = Input::GetMouseButton(0);
    seen.key = Input::GetKey(platform::KeyCode::A);
    seen.keyDown = Input::GetKeyDown(platform::KeyCode::A);
    return seen;
}

// Five frames of a drag, a click and a key, fed between the frames as a backend would.
std::vector<Seen> Play(platform::Engine& engine, Input& input, InputRecording* feedFrom) {
    std::vector<Seen> seen;
    auto feed = [&](int frame) {
        if (feedFrom) {
            feedFrom->FeedFrame(input, platform::Time::frameCount());
            return;
        }
        switch (frame) {
            case 0:
                input.TouchDown(1, {100, 200});
                input.MouseMove({5, 6});
                break;
            case 1:
                input.TouchMove(1, {140, 200});
                input.MouseButton(0, true);
                input.Key(platform::KeyCode::A, true);
                break;
            case 2:
                input.TouchUp(1, {160, 210});
                break;
            case 3:
                input.ReleaseAll();
                break;
            default:
                input.SetScreenSize(640, 360);
        }
    };
    for (int frame = 0; frame < 5; ++frame) {
        feed(frame);
        engine.Frame(1.0f / 60.0f);
        seen.push_back(Look());
    }
    return seen;
}

TEST(InputRecording, FedAgainGivesEveryFrameTheSameInput) {
    InputRecording recording;
    std::vector<Seen> first;
    {
        platform::Engine engine;
        Input& input = Input::Of(engine);
        input.SetRecording(&recording);
        first = Play(engine, input, nullptr);
        input.SetRecording(nullptr);
    }
    // ReleaseAll is one event, not the calls it makes.
    ASSERT_EQ(recording.events.size(), 8u);
    EXPECT_EQ(recording.events[6].kind, platform::InputEvent::Kind::ReleaseAll);
    EXPECT_EQ(recording.events[0].frame, 0);
    EXPECT_EQ(recording.events[2].frame, 1);

    platform::Engine engine;
    Input& input = Input::Of(engine);
    EXPECT_EQ(Play(engine, input, &recording), first);
    EXPECT_EQ(input.screenWidth(), 640);
    EXPECT_TRUE(first[1].button && first[1].keyDown && first[1].touches == 1);
}

}  // namespace
