// The web game's entry: starts the engine on the page's canvas and hands the frame loop to the
// browser once the saved data is loaded. The page reads a small state object (window.gameState) for
// its loading screen and tests.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/AppSession.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/web/LocalStorageStore.h"
#include "platform/backend/web/WebHapticsDevice.h"
#include "platform/backend/web/WebPlatform.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/packages/haptics/Haptics.h"
#include "platform/packages/savegame/SaveGame.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiPointerSystem.h"

// Page-side helpers, in JavaScript.
EM_JS(void, PublishState,
      (int frames, int touchMoves, int mouseDrags, int maxTouches, float lastX, float lastY, int width,
       int height, int renderers, int restoredContexts, int keyPresses),
      {
          var s = window.gameState || (window.gameState = {});
          s.frames = frames;
          s.touchMoves = touchMoves;
          s.mouseDrags = mouseDrags;
          s.maxTouches = maxTouches;
          s.lastX = lastX;
          s.lastY = lastY;
          s.width = width;
          s.height = height;
          s.renderers = renderers;
          s.restoredContexts = restoredContexts;
          s.keyPresses = keyPresses;
          if (frames == 1 && window.onGameStarted) window.onGameStarted();
      });
EM_JS(void, ShowPageError, (const char* message), {
    if (window.onGameError) window.onGameError(UTF8ToString(message));
});

namespace {

// What the page can see of the running game: frames and the input the engine has taken in.
struct PageState {
    int frames = 0;
    int touchMoves = 0;  // frames in which a touch moved
    int mouseDrags = 0;  // frames in which the mouse moved with its button held
    int maxTouches = 0;  // most touches seen at once
    int restoredContexts = 0;
    int keyPresses = 0;  // keys that went down  // GL contexts given back after a loss
    float lastX = 0.0f, lastY = 0.0f;
    platform::Vector2 lastMouse{0.0f};

    void Observe() {
        ++frames;
        const auto& touches = platform::Input::touches();
        maxTouches = std::max(maxTouches, static_cast<int>(touches.size()));
        for (const platform::Touch& t : touches) {
            if (t.phase == platform::TouchPhase::Moved) {
                ++touchMoves;
                lastX = t.position.x;
                lastY = t.position.y;
                break;
            }
        }
        const platform::Vector2 mouse = platform::Input::mousePosition();
        if (platform::Input::GetMouseButton(0) && mouse != lastMouse) {
            ++mouseDrags;
            lastX = mouse.x;
            lastY = mouse.y;
        }
        lastMouse = mouse;
        for (int k = 1; k < static_cast<int>(platform::KeyCode::Count); ++k) {
            if (platform::Input::GetKeyDown(static_cast<platform::KeyCode>(k))) ++keyPresses;
        }
    }

    void Publish(int width, int height, int renderers) const {
        PublishState(frames, touchMoves, mouseDrags, maxTouches, lastX, lastY, width, height, renderers,
                     restoredContexts, keyPresses);
    }
};

void ShowError(const std::string& message) {
    ShowPageError(message.c_str());
}

}  // namespace

int main() {
    static auto engine = std::make_unique<platform::Engine>();
    static PageState state;
    static platform::WebPlatform web;
    platform::Application::SetPlatform(platform::WebPlatform::DetectPlatform(), true);
    platform::Haptics::SetDevice(std::make_unique<platform::WebHapticsDevice>());
    // The progress file goes to the browser's local storage: written at once, kept across visits.
    platform::SaveGame::SetStorage(
        std::make_unique<platform::KeyValueSaveStorage>(std::make_unique<platform::LocalStorageStore>()));
    std::string error;
    if (!web.Start(*engine, "#canvas", error)) {
        ShowError(error);
        return 1;
    }
    platform::UiPointerSystem::Of(*engine);
    web.MountPersistentStorage("/persistent");
    platform::Application::SetPersistentDataPath("/persistent");

    static auto renderer = std::make_unique<platform::GlRenderer>();
    web.OnContextRestored([] {
        // The old renderer's GL objects died with the old context: drop them without deleting them.
        (void)renderer.release();
        renderer = std::make_unique<platform::GlRenderer>();
        ++state.restoredContexts;
    });
    web.RunMainLoop([](float delta, int width, int height) {
        static bool started = false, failed = false;
        if (failed) return;
        if (!started) {
            if (!web.persistentStorageReady()) return;  // the saved progress is still loading
            started = true;
            const app::StartResult start = app::StartGame("/content");
            if (!start.ok) {
                failed = true;
                std::string all;
                for (const std::string& e : start.errors)
                    all += e + "\n";
                std::fputs(all.c_str(), stderr);
                ShowError("The game's content does not load:\n" + all);
                return;
            }
        }
        engine->Frame(delta);
        state.Observe();
        int renderers = 0;
        if (!web.contextLost()) renderers = renderer->Render(*engine, width, height).renderers;
        state.Publish(width, height, renderers);
    });
    return 0;
}
