// The web game's entry: starts the engine on the page's canvas and hands the frame loop to the
// browser. The page reads a small state object (window.gameState) for its loading screen and tests.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/AppSession.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/web/WebPlatform.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiPointerSystem.h"

namespace {

// What the page can see of the running game: frames and the input the engine has taken in.
struct PageState {
    int frames = 0;
    int touchMoves = 0;  // frames in which a touch moved
    int mouseDrags = 0;  // frames in which the mouse moved with its button held
    int maxTouches = 0;  // most touches seen at once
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
    }

    void Publish(int width, int height, int renderers) const {
        EM_ASM(
            {
                var s = window.gameState || (window.gameState = {});
                s.frames = $0;
                s.touchMoves = $1;
                s.mouseDrags = $2;
                s.maxTouches = $3;
                s.lastX = $4;
                s.lastY = $5;
                s.width = $6;
                s.height = $7;
                s.renderers = $8;
                if ($0 == = 1 && window.onGameStarted) window.onGameStarted();
            },
            frames, touchMoves, mouseDrags, maxTouches, lastX, lastY, width, height, renderers);
    }
};

void ShowError(const std::string& message) {
    EM_ASM(
        {
            if (window.onGameError) window.onGameError(UTF8ToString($0));
        },
        message.c_str());
}

}  // namespace

int main() {
    static auto engine = std::make_unique<platform::Engine>();
    static platform::WebPlatform web;
    std::string error;
    if (!web.Start(*engine, "#canvas", error)) {
        ShowError(error);
        return 1;
    }
    platform::UiPointerSystem::Of(*engine);
    const app::StartResult start = app::StartGame("/content");
    if (!start.ok) {
        std::string all;
        for (const std::string& e : start.errors)
            all += e + "\n";
        std::fputs(all.c_str(), stderr);
        ShowError("The game's content does not load:\n" + all);
        return 1;
    }
    static auto renderer = std::make_unique<platform::GlRenderer>();
    static PageState state;
    web.RunMainLoop([](float delta, int width, int height) {
        engine->Frame(delta);
        state.Observe();
        const platform::RenderStats stats = renderer->Render(*engine, width, height);
        state.Publish(width, height, stats.renderers);
    });
    return 0;
}
