// `runner screenshot`: plays the start scene for some seconds of game time without any display and
// writes the last frame as a PNG (EGL surfaceless, e.g. Mesa's software renderer).

#include <cmath>
#include <cstdio>

#include "app/AppSession.h"
#include "app/runner/RunnerCommands.h"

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
    if (args.Has("render-scale")) SetRenderScale(engine, static_cast<float>(args.Number("render-scale", 1.0)));
    constexpr double kFrameTime = 1.0 / 60.0;
    const long frames = std::lround(seconds / kFrameTime);
    for (long i = 0; i < frames; ++i)
        engine.Frame(static_cast<float>(kFrameTime));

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
    return {
        "screenshot",
        "plays the start scene S seconds (default 1) offscreen and writes the last frame (default 540 x 960)",
        {Option::Text("out", "FILE.png", true), Option::Number("seconds", "S", 0, 3600),
         Option::WholeNumber("width", "W", 16, 8192), Option::WholeNumber("height", "H", 16, 8192),
         Option::Text("scene", "PATH"), Option::Number("render-scale", "R", 0.25, 1)},
        RunScreenshot,
        [](const Arguments&) { return true; }};
}

}  // namespace runner
