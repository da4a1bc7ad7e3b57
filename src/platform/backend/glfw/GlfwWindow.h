#pragma once
// The desktop window: a resizable portrait window with an OpenGL ES 3 context, whose mouse, keys and
// size feed the engine's input, whose focus loss pauses the application (once it has had the focus: a
// window that never had it, such as one on a virtual display, plays on) and whose closing quits it.

#include <functional>
#include <string>

#include "platform/scene/Engine.h"

struct GLFWwindow;

namespace platform {

class GlfwWindow {
public:
    GlfwWindow() = default;
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Opens the window; on failure returns false and `error` says why.
    bool Open(const std::string& title, int width, int height, std::string& error);

    // Runs frames until the window is closed (or `maxFrames` have run, when above 0): events into
    // `engine`'s input, one engine frame, then `render(width, height)` into the window. Sends the
    // application quit before returning.
    void Run(Engine& engine, const std::function<void(int, int)>& render, long maxFrames = 0);

    // False: focus changes release the input but never pause the application (a scripted run of frames,
    // whose picture shows the game whatever the window manager does).
    void SetPauseOnFocusLoss(bool pause) { _pauseOnFocusLoss = pause; }

private:
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);

    void FeedMouse(Engine& engine);

    GLFWwindow* _window = nullptr;
    Engine* _engine = nullptr;
    bool _initialised = false;
    bool _hadFocus = false;
    bool _pauseOnFocusLoss = true;
};

}  // namespace platform
