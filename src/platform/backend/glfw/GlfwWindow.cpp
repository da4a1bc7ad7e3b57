/*
 * Opens a GLFW window with an OpenGL ES 3 context and drives the engine's frame loop from it. Open
 * stores this object as the window's user pointer, through which the static callbacks find it
 * again. Run sets _engine for its own duration, and the callbacks ignore events while it is null.
 * Each frame polls events, updates screen size and mouse, steps the engine, renders, swaps and
 * then waits if a frame rate cap is set.
 */
#include "platform/backend/glfw/GlfwWindow.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/backend/gl/GlApi.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

// The range cases rely on KeyCode's letters, digits and function keys being consecutive, as GLFW's
// are: GLFW_KEY_C becomes KeyCode::A + 2. Keys without a counterpart become None.
KeyCode MapKey(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + key - GLFW_KEY_A);
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + key - GLFW_KEY_0);
    }
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + key - GLFW_KEY_F1);
    switch (key) {
        case GLFW_KEY_SPACE:
            return KeyCode::Space;
        case GLFW_KEY_ENTER:
            return KeyCode::Return;
        case GLFW_KEY_ESCAPE:
            return KeyCode::Escape;
        case GLFW_KEY_BACKSPACE:
            return KeyCode::Backspace;
        case GLFW_KEY_TAB:
            return KeyCode::Tab;
        case GLFW_KEY_LEFT:
            return KeyCode::LeftArrow;
        case GLFW_KEY_RIGHT:
            return KeyCode::RightArrow;
        case GLFW_KEY_UP:
            return KeyCode::UpArrow;
        case GLFW_KEY_DOWN:
            return KeyCode::DownArrow;
        case GLFW_KEY_LEFT_SHIFT:
            return KeyCode::LeftShift;
        case GLFW_KEY_RIGHT_SHIFT:
            return KeyCode::RightShift;
        case GLFW_KEY_LEFT_CONTROL:
            return KeyCode::LeftControl;
        case GLFW_KEY_RIGHT_CONTROL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

// Application::targetFrameRate above 0 caps the frame rate below the display's (vsync is the cap
// otherwise).
void WaitForTargetFrameRate(double frameStart) {
    const int rate = Application::targetFrameRate();
    if (rate <= 0) return;
    const double until = frameStart + 1.0 / rate;
    // Each pass sleeps 90% of the remaining time plus 50 microseconds, then measures again, so one
    // oversleep costs little. With 20 ms left it sleeps 18.05 ms, then about 1.8 ms of the last
    // 1.95; the fixed part keeps the final sleeps from shrinking towards nothing.
    while (glfwGetTime() < until) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(static_cast<long>((until - glfwGetTime()) * 1e6 * 0.9) + 50));
    }
}

GlfwWindow* Self(GLFWwindow* window) {
    return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
}

}  // namespace

GlfwWindow::~GlfwWindow() {
    if (_window) glfwDestroyWindow(_window);
    if (_initialised) glfwTerminate();
}

bool GlfwWindow::Open(const std::string& title, int width, int height, std::string& error) {
    if (!glfwInit()) {
        error = "cannot start GLFW (is there a display?)";
        return false;
    }
    // Set before the window is created, so the destructor still terminates GLFW when Open fails
    // further down.
    _initialised = true;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    _window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (!_window) {  // some drivers offer OpenGL ES only through the window system's own interface
        // Window hints persist between calls, so the second try changes only the context interface
        // and keeps the ES 3.0 request.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        _window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    }
    if (!_window) {
        error = "cannot open an OpenGL ES 3 window";
        return false;
    }
    glfwMakeContextCurrent(_window);
    // The swap interval applies to the current context, so this has to follow
    // glfwMakeContextCurrent.
    glfwSwapInterval(1);
    glfwSetWindowUserPointer(_window, this);
    glfwSetKeyCallback(_window, OnKey);
    glfwSetMouseButtonCallback(_window, OnMouseButton);
    glfwSetWindowFocusCallback(_window, OnFocus);
    // Focus gained during creation came before the callback was installed, so the starting state
    // is read directly.
    _hadFocus = glfwGetWindowAttrib(_window, GLFW_FOCUSED) == GLFW_TRUE;
    return true;
}

void GlfwWindow::OnKey(GLFWwindow* window, int key, int, int action, int) {
    GlfwWindow* self = Self(window);
    // Dropping repeats leaves a held key with one press and one release.
    if (!self || !self->_engine || action == GLFW_REPEAT) return;
    Input::Of(*self->_engine).Key(MapKey(key), action == GLFW_PRESS);
}

void GlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    GlfwWindow* self = Self(window);
    if (!self || !self->_engine) return;
    // Updates the position first, so the click lands where the cursor is now and not where the
    // last frame saw it.
    self->FeedMouse(*self->_engine);
    // Left is 0, right is 1 and every other button counts as 2.
    const int engineButton = button == GLFW_MOUSE_BUTTON_LEFT ? 0 : button == GLFW_MOUSE_BUTTON_RIGHT ? 1 : 2;
    Input::Of(*self->_engine).MouseButton(engineButton, action == GLFW_PRESS);
}

void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
    GlfwWindow* self = Self(window);
    if (!self || !self->_engine) return;
    if (!focused) Input::Of(*self->_engine).ReleaseAll();
    // A loss counts only after focus was held once; a gain always sends a pause of false, even the
    // first one.
    const bool lost = !focused && self->_hadFocus;
    if (focused) self->_hadFocus = true;
    if (self->_pauseOnFocusLoss && (focused || lost)) self->_engine->SendApplicationPause(lost);
}

void GlfwWindow::FeedMouse(Engine& engine) {
    int windowW = 0, windowH = 0, fbW = 0, fbH = 0;
    glfwGetWindowSize(_window, &windowW, &windowH);
    glfwGetFramebufferSize(_window, &fbW, &fbH);
    double x = 0, y = 0;
    glfwGetCursorPos(_window, &x, &y);
    // Cursor positions are in window units, which differ from pixels on scaled displays. For an
    // 800x600 window with a 1600x1200 framebuffer, (100, 50) becomes (200, 1100). A zero window
    // size falls back to a ratio of 1.
    const double sx = windowW > 0 ? static_cast<double>(fbW) / windowW : 1.0;
    const double sy = windowH > 0 ? static_cast<double>(fbH) / windowH : 1.0;
    // Engine pixels are framebuffer pixels from the bottom-left corner.
    Input::Of(engine).MouseMove({static_cast<float>(x * sx), static_cast<float>(fbH - y * sy)});
}

void GlfwWindow::Run(Engine& engine, const std::function<void(int, int)>& render, long maxFrames) {
    _engine = &engine;
    Input& input = Input::Of(engine);
    double last = glfwGetTime();
    for (long frame = 1; !glfwWindowShouldClose(_window) && (maxFrames <= 0 || frame <= maxFrames); ++frame) {
        glfwPollEvents();
        int width = 0, height = 0;
        glfwGetFramebufferSize(_window, &width, &height);
        // A minimised window reports 0x0; the input is given at least 1x1, while the unclamped
        // size decides below whether to render.
        input.SetScreenSize(std::max(width, 1), std::max(height, 1));
        FeedMouse(engine);
        // One reading serves as both the engine's time step and the start of the capped frame, so
        // the step includes the previous frame's swap and wait.
        const double now = glfwGetTime();
        engine.Frame(static_cast<float>(now - last));
        last = now;
        if (width > 0 && height > 0) {  // minimised windows have no framebuffer
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            render(width, height);
        }
        glfwSwapBuffers(_window);
        WaitForTargetFrameRate(now);
    }
    engine.SendApplicationQuit();
    // Cleared only after the quit is sent; from here on callbacks no longer touch the engine,
    // which may not outlive this call.
    _engine = nullptr;
}

}  // namespace platform
