#pragma once
// Stands in for the player at the death screen: once the hero has died and the screen stands, its finger
// taps the screen's restart control through the engine's input, down before one frame and up before the
// next, as a player's would. The UI pointer system turns the tap into a click after that frame's physics
// step (so the dead hero takes no further contacts), and the scene reloads at the end of the frame. A
// recording of the input holds the tap, so a replay restarts at the same frame without this class.
//
// Used by `runner sim` and `runner balance`; both need the engine's UI pointer system (Attach adds it).

#include "platform/scene/ObjRef.h"

class UiDeadPanel;
namespace platform {
class Button;
class Engine;
class Input;
}  // namespace platform

namespace runner {

class RestartTap {
public:
    // Its own finger: the steering bot's is another.
    static constexpr int kFinger = 7;

    // Adds the UI pointer system to `engine`, so a tap on a control clicks it.
    explicit RestartTap(platform::Engine& engine);

    // Before every frame: puts the finger down on the restart control of a death screen that stands
    // (the game paused behind it and the control the topmost under the finger), or lifts it.
    void Step(platform::Input& input);

    // After every frame: true once for each death screen, in the frame it came up.
    bool DeathScreenCameUp();
    int deaths() const { return _deaths; }

private:
    platform::Button* RestartControl();

    platform::ObjRef<UiDeadPanel> _panel;  // found again after every reload
    bool _counted = false;                 // the current panel's death is counted
    bool _down = false;
    int _deaths = 0;
};

}  // namespace runner
