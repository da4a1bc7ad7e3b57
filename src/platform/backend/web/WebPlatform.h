#pragma once
// The browser side of the web build: a WebGL2 context on the page's canvas, kept at the size of the
// screen times the device pixel ratio (rotation and resizes included); touches (all of them), the
// mouse and keys into the engine's input; the page hidden or shown as application pause and resume;
// the page unloaded as application quit; a lost GL context survived; saved data kept in IndexedDB;
// and the browser's frame loop driving everything.

#include <functional>
#include <string>

#include "platform/core/Application.h"
#include "platform/scene/Engine.h"

namespace platform {

class WebPlatform {
public:
    // Creates the WebGL2 context on `canvasSelector` and installs the event handlers. On failure
    // returns false and `error` says why.
    bool Start(Engine& engine, const char* canvasSelector, std::string& error);

    // Hands control to the browser: `frame(deltaSeconds, width, height)` once per animation frame.
    void RunMainLoop(std::function<void(float, int, int)> frame);

    // Phones drop the GL context of pages in the background. While it is lost nothing can be drawn;
    // once the browser gives it back, `restored` runs so the renderer can be rebuilt.
    bool contextLost() const { return _contextLost; }
    void OnContextRestored(std::function<void()> restored) { _restored = std::move(restored); }

    // Saved data in the browser: `path` becomes a folder kept in IndexedDB. Loading it takes a moment;
    // persistentStorageReady() tells when it is there. Changes are written back every few seconds, when
    // the page is hidden and when it is left.
    void MountPersistentStorage(const char* path);
    bool persistentStorageReady() const;
    void FlushPersistentStorage();

    // The device the browser runs on, from its user agent: Android, IPhone or WebDesktop.
    static RuntimePlatform DetectPlatform();

    int width() const { return _width; }
    int height() const { return _height; }
    double pixelRatio() const { return _pixelRatio; }

private:
    void UpdateSize();
    static void Tick(void* self);

    Engine* _engine = nullptr;
    std::string _canvas;
    std::function<void(float, int, int)> _frame;
    std::function<void()> _restored;
    bool _contextLost = false;
    double _last = 0.0;
    double _lastFlush = 0.0;
    int _frameInterval = 1;
    bool _persistent = false;
    double _cssWidth = 1.0, _cssHeight = 1.0, _pixelRatio = 1.0;
    int _width = 1, _height = 1;

    friend struct WebEvents;
};

}  // namespace platform
