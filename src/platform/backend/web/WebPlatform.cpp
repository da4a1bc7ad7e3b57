/*
 * Start creates the context, measures the canvas and registers the WebEvents callbacks, which get
 * their WebPlatform back through the data pointer. After RunMainLoop the browser calls Tick, which
 * refreshes the size, runs the game's frame, then adjusts the pacing and flushes storage. The size
 * and pixel ratio UpdateSize leaves behind also convert pointer positions for the input. Storage
 * progress is kept in flags on the JavaScript Module object, because its reads and writes finish
 * asynchronously between frames.
 */
#include "platform/backend/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/core/Application.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

// clang-format off
EM_JS(void, MountIdbfs, (const char* where), {
    var path = UTF8ToString(where);
    Module.persistentReady = 0;
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.log("saved data stays in memory only: " + e);
        // Counts as ready although nothing was mounted, so a caller waiting on
        // persistentStorageReady() can still go on.
        Module.persistentReady = 1;
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) console.log("saved data could not be read back: " + err);
        Module.persistentReady = 1;
    });
});

EM_JS(int, IdbfsReady, (), { return Module.persistentReady ? 1 : 0; });

// Only one write runs at a time. Requests that arrive meanwhile just set persistentAgain, and the
// finishing write starts a single follow-up: three calls during one write cause one more write,
// not three. That follow-up picks up changes made after the first write had begun.
EM_JS(void, FlushIdbfs, (), {
    if (!Module.persistentReady) return;  // still loading: writing now would overwrite the saved data
    if (Module.persistentSyncing) {
        Module.persistentAgain = true;
        return;
    }
    Module.persistentSyncing = true;
    var done = function(err) {
        if (err) console.log("saved data could not be written: " + err);
        Module.persistentSyncing = false;
        if (Module.persistentAgain) {
            Module.persistentAgain = false;
            Module.persistentSyncing = true;
            FS.syncfs(false, done);
        }
    };
    FS.syncfs(false, done);
});

// Returns 1 for Android, 2 for Apple touch devices and 0 for the rest; DetectPlatform depends on
// these numbers. An iPad may present itself as a Macintosh, so more than one touch point tells it
// from a real Mac.
EM_JS(int, UserAgentDevice, (), {
    var ua = String(navigator.userAgent).toLowerCase();
    if (ua.indexOf("android") >= 0) return 1;
    var apple = ua.indexOf("iphone") >= 0 || ua.indexOf("ipad") >= 0 || ua.indexOf("ipod") >= 0;
    if (apple || (ua.indexOf("macintosh") >= 0 && navigator.maxTouchPoints > 1)) return 2;
    return 0;
});
// clang-format on

}  // namespace

// A key by its DOM code ("KeyA", "Digit1", "Space", "ArrowLeft", ...), independent of the layout.
KeyCode MapKey(const char* code) {
    const std::string_view c(code);
    if (c.size() == 4 && c.substr(0, 3) == "Key" && c[3] >= 'A' && c[3] <= 'Z') {
        // Relies on the letters being consecutive in KeyCode: "KeyC" gives A + 2. The digits and
        // function keys below rely on the same.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c[3] - 'A'));
    }
    if (c.size() == 6 && c.substr(0, 5) == "Digit" && c[5] >= '0' && c[5] <= '9') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c[5] - '0'));
    }
    // Other short codes starting with F, such as "Fn", also get this far; atoi gives 0 for them,
    // the range check fails and they end as None.
    if (c.size() >= 2 && c.size() <= 3 && c[0] == 'F') {
        const int n = std::atoi(code + 1);
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    static constexpr std::pair<std::string_view, KeyCode> kNamed[] = {
        {"Space", KeyCode::Space},
        {"Enter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"ShiftLeft", KeyCode::LeftShift},
        {"ShiftRight", KeyCode::RightShift},
        {"ControlLeft", KeyCode::LeftControl},
        {"ControlRight", KeyCode::RightControl},
    };
    for (const auto& [name, key] : kNamed) {
        if (c == name) return key;
    }
    return KeyCode::None;
}

// The browser's event handlers, with access to the platform they feed.
struct WebEvents {
    // The page measures y downwards from the top, so it is flipped before scaling. With a CSS
    // height of 800 and a ratio of 2, the point (10, 700) becomes (20, 200).
    static Vector2 ToEngine(const WebPlatform& p, double cssX, double cssY) {
        // Engine pixels: framebuffer pixels from the bottom-left corner.
        return {static_cast<float>(cssX * p._pixelRatio),
                static_cast<float>((p._cssHeight - cssY) * p._pixelRatio)};
    }

    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* data) {
        auto& p = *static_cast<WebPlatform*>(data);
        Input& input = Input::Of(*p._engine);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            // The event also lists fingers that did not change; without this test, a second finger
            // landing would send TouchDown again for the first.
            if (!t.isChanged) continue;
            const Vector2 position = ToEngine(p, t.targetX, t.targetY);
            const int id = static_cast<int>(t.identifier);
            switch (type) {
                case EMSCRIPTEN_EVENT_TOUCHSTART:
                    input.TouchDown(id, position);
                    break;
                case EMSCRIPTEN_EVENT_TOUCHMOVE:
                    input.TouchMove(id, position);
                    break;
                case EMSCRIPTEN_EVENT_TOUCHEND:
                    input.TouchUp(id, position);
                    break;
                // Of the four touch events Start registers, only touchcancel is left here.
                default:
                    input.TouchCancel(id);
                    break;
            }
        }
        return EM_TRUE;  // no scrolling, zooming or emulated mouse events
    }

    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* data) {
        auto& p = *static_cast<WebPlatform*>(data);
        Input& input = Input::Of(*p._engine);
        input.MouseMove(ToEngine(p, e->targetX, e->targetY));
        // The DOM numbers the buttons left 0, middle 1, right 2; the input gets left 0, right 1
        // and 2 for whatever else is pressed.
        const int button = e->button == 0 ? 0 : e->button == 2 ? 1 : 2;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) input.MouseButton(button, true);
        if (type == EMSCRIPTEN_EVENT_MOUSEUP) input.MouseButton(button, false);
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL Key(int type, const EmscriptenKeyboardEvent* e, void* data) {
        auto& p = *static_cast<WebPlatform*>(data);
        const KeyCode key = MapKey(e->code);
        // A held key makes the browser send repeated keydown events; dropping them leaves one
        // press and one release per key.
        if (key == KeyCode::None || e->repeat) return EM_FALSE;
        Input::Of(*p._engine).Key(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
        return EM_FALSE;  // browser shortcuts keep working
    }

    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
        auto& p = *static_cast<WebPlatform*>(data);
        // Releases that happen while the page is hidden may never arrive, so held keys and touches
        // are let go first. The flush comes after the pause message so that files written in
        // response to it are included.
        if (e->hidden) Input::Of(*p._engine).ReleaseAll();
        p._engine->SendApplicationPause(e->hidden != 0);
        if (e->hidden) p.FlushPersistentStorage();
        return EM_FALSE;
    }

    static EM_BOOL ContextLost(int, const void*, void* data) {
        static_cast<WebPlatform*>(data)->_contextLost = true;
        return EM_TRUE;  // the default would be never to give the context back
    }

    static EM_BOOL ContextRestored(int, const void*, void* data) {
        auto& p = *static_cast<WebPlatform*>(data);
        // Cleared before the callback, so code that checks contextLost() during the rebuild sees a
        // usable context.
        p._contextLost = false;
        if (p._restored) p._restored();
        return EM_TRUE;
    }

    static const char* Unload(int, const void*, void* data) {
        auto& p = *static_cast<WebPlatform*>(data);
        // Quit goes out before the flush, so files saved in response to it are part of the write.
        p._engine->SendApplicationQuit();
        p.FlushPersistentStorage();
        return nullptr;  // no "leave this page?" question
    }
};

bool WebPlatform::Start(Engine& engine, const char* canvasSelector, std::string& error) {
    // Set before any handler is registered, since the input handlers use the engine without a null
    // check.
    _engine = &engine;
    _canvas = canvasSelector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas: alpha values left in the framebuffer do not let the page show through.
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // so the page (and its tests) can read the last frame
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvasSelector, &attributes);
    // Valid handles are positive; failures come back as zero or a negative code. Returning here
    // leaves no handlers installed.
    if (context <= 0) {
        error = "this browser cannot create a WebGL2 context";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    // Must follow the assignment of the engine and canvas name, and precedes the handlers because
    // ToEngine needs the measured height and ratio.
    UpdateSize();

    const char* c = _canvas.c_str();
    // The browser keeps `this` as callback data, so the object must stay alive at the same address
    // while events can arrive.
    emscripten_set_touchstart_callback(c, this, EM_TRUE, WebEvents::Touch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, WebEvents::Touch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, WebEvents::Touch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, WebEvents::Touch);
    emscripten_set_mousedown_callback(c, this, EM_TRUE, WebEvents::Mouse);
    // Moves and releases are followed on the whole window, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebEvents::Mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebEvents::Mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebEvents::Key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebEvents::Key);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, WebEvents::Visibility);
    emscripten_set_beforeunload_callback(this, WebEvents::Unload);
    emscripten_set_webglcontextlost_callback(c, this, EM_TRUE, WebEvents::ContextLost);
    emscripten_set_webglcontextrestored_callback(c, this, EM_TRUE, WebEvents::ContextRestored);
    return true;
}

void WebPlatform::MountPersistentStorage(const char* path) {
    MountIdbfs(path);
    _persistent = true;
}

bool WebPlatform::persistentStorageReady() const {
    // Without a mounted folder there is nothing to wait for, so the answer is true at once.
    return !_persistent || IdbfsReady();
}

void WebPlatform::FlushPersistentStorage() {
    if (_persistent) FlushIdbfs();
}

RuntimePlatform WebPlatform::DetectPlatform() {
    switch (UserAgentDevice()) {
        case 1:
            return RuntimePlatform::Android;
        case 2:
            return RuntimePlatform::IPhone;
        default:
            return RuntimePlatform::WebDesktop;
    }
}

void WebPlatform::UpdateSize() {
    emscripten_get_element_css_size(_canvas.c_str(), &_cssWidth, &_cssHeight);
    // Even a collapsed canvas keeps a valid size: at the lower limits, 1.0 * 0.5 rounds to 1
    // pixel, never 0.
    _cssWidth = std::max(_cssWidth, 1.0);
    _cssHeight = std::max(_cssHeight, 1.0);
    _pixelRatio = std::max(emscripten_get_device_pixel_ratio(), 0.5);
    const int width = static_cast<int>(std::lround(_cssWidth * _pixelRatio));
    const int height = static_cast<int>(std::lround(_cssHeight * _pixelRatio));
    // Setting a canvas's size clears it, even when the size is the same, so this happens only on a
    // real change. For example, 390 x 844 CSS pixels at a ratio of 3 give 1170 x 2532.
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        emscripten_set_canvas_element_size(_canvas.c_str(), width, height);
    }
    if (_engine) Input::Of(*_engine).SetScreenSize(_width, _height);
}

void WebPlatform::Tick(void* data) {
    auto& p = *static_cast<WebPlatform*>(data);
    const double now = emscripten_get_now();
    // The clock is in milliseconds. The first tick has no predecessor and assumes a 60 Hz frame
    // instead of counting the time since the page loaded.
    const float delta = p._last > 0.0 ? static_cast<float>((now - p._last) / 1000.0) : 1.0f / 60.0f;
    p._last = now;
    p.UpdateSize();
    p._frame(delta, p._width, p._height);
    // Application::targetFrameRate above 0 asks for every n-th display frame (displays run near 60 Hz).
    const int rate = Application::targetFrameRate();
    // A rate of 30 gives every 2nd frame and 25 also gives 2 (2.4 rounded). At 240 the quotient
    // rounds to 0, which the lower limit lifts to 1.
    const int interval = rate > 0 ? std::max(1, static_cast<int>(std::lround(60.0 / rate))) : 1;
    if (interval != p._frameInterval) {
        p._frameInterval = interval;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
    }
    if (now - p._lastFlush > 3000.0) {  // saved data out to IndexedDB every few seconds
        p._lastFlush = now;
        p.FlushPersistentStorage();
    }
}

void WebPlatform::RunMainLoop(std::function<void(float, int, int)> frame) {
    _frame = std::move(frame);
    // Zero frames per second selects requestAnimationFrame. EM_FALSE makes this call return at
    // once, so whatever the frame callback refers to must outlive the caller's scope.
    emscripten_set_main_loop_arg(Tick, this, 0, EM_FALSE);
}

}  // namespace platform
