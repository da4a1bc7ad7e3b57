#pragma once
// Touch, mouse and key state for game code. Backends (window, browser) feed raw events in between
// frames; the engine commits them once per frame before Update, so every component sees the same
// state during a frame. Without an Input system (headless) every query reads as "nothing pressed",
// and tests script input through the same feeding calls a backend uses.

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputRecording.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/scene/Engine.h"

namespace platform {

class Input final : public EngineSystem {
public:
    static constexpr int kMouseButtons = 3;

    // Game-side queries on the current engine's input.
    static int touchCount();
    static Touch GetTouch(int index);  // index in [0, touchCount())
    static const std::vector<Touch>& touches();
    static Vector2 mousePosition();  // pixels from the bottom-left corner
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The input system of an engine, created on first use (what backends and tests call).
    static Input& Of(Engine& engine);
    // The current engine's input system, or nullptr when it has none.
    static Input* Current();

    // Feeding, between frames; positions in pixels from the bottom-left corner.
    void TouchDown(int id, Vector2 position);
    void TouchMove(int id, Vector2 position);
    void TouchUp(int id, Vector2 position);
    void TouchCancel(int id);
    void MouseMove(Vector2 position);
    void MouseButton(int button, bool down);
    void Key(KeyCode key, bool down);
    // Everything released (focus lost): touches cancelled, buttons and keys up.
    void ReleaseAll();

    void SetScreenSize(int width, int height);

    // Every feeding call from now on is also kept in `recording` (nullptr stops); the recording must
    // outlive the input or be detached first.
    void SetRecording(InputRecording* recording) { _recording = recording; }
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }

    // Committed state, as read during the frame.
    const std::vector<Touch>& frameTouches() const { return _touches; }
    Vector2 frameMousePosition() const { return _mousePosition; }
    bool mouseHeld(int button) const;
    bool mousePressedThisFrame(int button) const;
    bool mouseReleasedThisFrame(int button) const;
    bool keyHeld(KeyCode key) const;
    bool keyPressedThisFrame(KeyCode key) const;
    bool keyReleasedThisFrame(KeyCode key) const;

    // Step 3 of the frame: pending events become this frame's state.
    void BeforeUpdate() override;
    void Commit() { BeforeUpdate(); }

private:
    struct PendingTouch {
        int id = 0;
        Vector2 position{0.0f};
        bool down = true;    // still on the screen
        bool began = false;  // went down since the last commit
        bool canceled = false;
    };
    PendingTouch* FindPending(int id);
    void Record(InputEvent::Kind kind, int a, int b, Vector2 position = Vector2{0.0f});
    const Touch* FindPrevious(int id) const;

    std::vector<PendingTouch> _pending;
    std::vector<Touch> _touches;
    std::vector<Touch> _nextTouches;  // scratch for BeforeUpdate, kept for its storage
    Vector2 _pendingMouse{0.0f};
    Vector2 _mousePosition{0.0f};
    std::array<bool, kMouseButtons> _mouseDown{};      // latest raw state
    std::array<bool, kMouseButtons> _mousePressed{};   // went down since the last commit
    std::array<bool, kMouseButtons> _mouseReleased{};  // went up since the last commit
    std::array<bool, kMouseButtons> _mouseHeld{}, _mouseDownFrame{}, _mouseUpFrame{};
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    std::array<bool, kKeys> _keyDown{}, _keyPressed{}, _keyReleased{};
    std::array<bool, kKeys> _keyHeld{}, _keyDownFrame{}, _keyUpFrame{};
    InputRecording* _recording = nullptr;
    bool _withinReleaseAll = false;  // its own calls are not recorded again
    int _screenWidth = 1080;
    int _screenHeight = 1920;
};

}  // namespace platform
