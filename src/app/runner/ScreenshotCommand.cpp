// `runner screenshot`: plays the start scene for some seconds of game time without any display and
// writes the last frame as a PNG (EGL surfaceless, e.g. Mesa's software renderer).

#include <cmath>
#include <cstdio>

#include "Game/UiRoot.h"
#include "app/AppSession.h"
#include "app/runner/RunnerCommands.h"
#include "gameplay/Player.h"

#if RUNNER_DESKTOP
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/backend/egl/EglOffscreen.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/packages/dynres/DynamicResolution.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#endif

namespace runner {
namespace {

#if RUNNER_DESKTOP
// Draws the scene at a fixed fraction of the picture's size, as the dynamic resolution would on a slow
// phone: through the scene's resolution manager, or one made for the purpose.
void SetRenderScale(platform::Engine& engine, float scale) {
    auto* resolution = engine.scene().FindObjectOfType<platform::DynamicResolution>();
    if (!resolution)
        resolution = &engine.scene().CreateObject("Resolution").AddComponent<platform::DynamicResolution>();
    resolution->SetScale(scale);
}
#endif

int RunScreenshot(const Arguments& args) {
#if RUNNER_DESKTOP
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // the GL driver's own allocations live as long as the process
#endif
    const double seconds = args.Number("seconds", 1.0);
    const int width = static_cast<int>(args.Number("width", 540));
    const int height = static_cast<int>(args.Number("height", 960));
    const std::string out = args.Text("out");
    std::string error;

    platform::EglOffscreen offscreen;
    if (!offscreen.Create(width, height, error)) {
        std::fprintf(stderr, "runner screenshot: %s\n", error.c_str());
        return 1;
    }
    platform::Engine engine;
    platform::Input::Of(engine).SetScreenSize(width, height);
    const app::StartResult start = app::StartGame(ContentDirectory(args), args.Text("scene"));
    if (!start.ok) {
        for (const std::string& e : start.errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }
    if (args.Has("render-scale"))
        SetRenderScale(engine, static_cast<float>(args.Number("render-scale", 1.0)));
    constexpr double kFrameTime = 1.0 / 60.0;
    const long frames = std::lround(seconds / kFrameTime);
    // --until-upgrade: the first level-up's choice, within the seconds given (the picture of the cards).
    const bool untilUpgrade = args.Has("until-upgrade");
    const auto* ui = untilUpgrade ? engine.scene().FindObjectOfType<Game::UiRoot>() : nullptr;
    if (untilUpgrade && !ui) {
        std::fprintf(stderr, "runner screenshot: --until-upgrade needs a scene with the game's UI root\n");
        return 1;
    }
    // --give-xp N: the hero gains N experience after the first frame, for a level-up on demand.
    const double givenXp = args.Number("give-xp", 0.0);
    long played = 0;
    for (; played < frames && !(ui && ui->IsUpgradePanelShown()); ++played) {
        engine.Frame(static_cast<float>(kFrameTime));
        if (played == 0 && givenXp > 0.0) {
            if (auto* hero = engine.scene().FindObjectOfType<Player>())
                hero->AddXp(static_cast<float>(givenXp));
        }
    }
    if (ui && !ui->IsUpgradePanelShown()) {
        std::fprintf(stderr, "runner screenshot: no level-up within %.2f s\n", seconds);
        return 1;
    }
    if (ui) engine.Frame(0.0f);  // the cards laid out and drawn once

    platform::GlRenderer renderer;
    const platform::RenderStats stats = renderer.Render(engine, width, height);
    const auto pixels = offscreen.ReadPixels();
    if (!stbi_write_png(out.c_str(), width, height, 4, pixels.data(), width * 4)) {
        std::fprintf(stderr, "runner screenshot: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("screenshot: %s %dx%d after %.2f s: %d renderers in %d mesh draw calls, %d UI quads in %d\n",
                out.c_str(), width, height, seconds, stats.renderers, stats.meshDrawCalls, stats.uiQuads,
                stats.uiDrawCalls);
    engine.SendApplicationQuit();
    return 0;
#else
    (void)args;
    std::fprintf(stderr, "runner screenshot: this build cannot render; use the native build\n");
    return 1;
#endif
}

}  // namespace

Command ScreenshotCommand() {
    return {"screenshot",
            "plays the start scene S seconds (default 1) offscreen and writes the last frame (default 540 x "
            "960); "
            "with --until-upgrade it stops at the first level-up's choice (within S seconds); --give-xp N "
            "hands the "
            "hero N experience at the start",
            {Option::Text("out", "FILE.png", true), Option::Number("seconds", "S", 0, 3600),
             Option::WholeNumber("width", "W", 16, 8192), Option::WholeNumber("height", "H", 16, 8192),
             Option::Text("scene", "PATH"), Option::Number("render-scale", "R", 0.25, 1),
             Option::Flag("until-upgrade"), Option::Number("give-xp", "N", 0, 1000000)},
            RunScreenshot,
            [](const Arguments&) { return true; }};
}

}  // namespace runner
