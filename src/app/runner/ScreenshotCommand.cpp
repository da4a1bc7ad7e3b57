// `runner screenshot`: plays the start scene for some seconds of game time without any display and
// writes the last frame as a PNG (EGL surfaceless, e.g. Mesa's software renderer).

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <optional>
#include <string>

#include "Game/UiRoot.h"
#include "app/AppSession.h"
#include "app/runner/LevelLoopBot.h"
#include "app/runner/RestartTap.h"
#include "app/runner/RunnerCommands.h"
#include "app/runner/SteeringBot.h"
#include "gameplay/Player.h"
#include "gameplay/UiLevelEndPanel.h"
#include "platform/core/Time.h"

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
// "shot.png", 7 -> "shot-007.png".
std::string NumberedPath(const std::string& path, int number) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%03d", number);
    const std::size_t dot = path.rfind('.');
    const bool extension = dot != std::string::npos && path.find('/', dot) == std::string::npos;
    return extension ? path.substr(0, dot) + suffix + path.substr(dot) : path + suffix;
}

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
    // --until-upgrade / --until-level-end: the first level-up's choice or level end, within the seconds
    // given (the picture of the cards, of the level's results).
    const bool untilUpgrade = args.Has("until-upgrade");
    const bool untilLevelEnd = args.Has("until-level-end");
    // Found again after a reload (a restart after a death).
    platform::ObjRef<Game::UiRoot> ui;
    platform::ObjRef<UiLevelEndPanel> levelEnd;
    auto stopped = [&] {
        platform::Scene& scene = engine.scene();
        if (untilUpgrade && !ui) ui = scene.FindObjectOfType<Game::UiRoot>();
        if (untilLevelEnd && !levelEnd) levelEnd = scene.FindObjectOfType<UiLevelEndPanel>(true);
        return (ui && ui->IsUpgradePanelShown()) || (levelEnd && levelEnd->IsShown());
    };
    stopped();
    if (untilUpgrade && !ui) {
        std::fprintf(stderr, "runner screenshot: --until-upgrade needs a scene with the game's UI root\n");
        return 1;
    }
    if (untilLevelEnd && !levelEnd) {
        std::fprintf(stderr, "runner screenshot: --until-level-end needs a scene with the game's level-end panel\n");
        return 1;
    }
    // --bot: plays as `runner sim --bot` does (a finger steering the hero, upgrades and level ends chosen,
    // the death screen's restart tapped), so pictures can show later levels.
    std::optional<SteeringBot> steering;
    std::optional<LevelLoopBot> levelLoop;
    std::optional<RestartTap> restart;
    if (args.Has("bot")) {
        steering.emplace(0);
        levelLoop.emplace(0);
        restart.emplace(engine);
    }
    platform::Input& input = platform::Input::Of(engine);
    bool waiting = true;  // for the first picture
    auto frame = [&] {
        if (steering) steering->Step(input, static_cast<float>(kFrameTime));
        if (restart) restart->Step(input);
        engine.Frame(static_cast<float>(kFrameTime));
        // The choice the first picture waits for is left open for it; the series plays on.
        if (levelLoop && !(waiting && stopped())) levelLoop->Step();
    };
    // --give-xp N: the hero gains N experience after the first frame, for a level-up on demand.
    const double givenXp = args.Number("give-xp", 0.0);
    for (long played = 0; played < frames && !((untilUpgrade || untilLevelEnd) && stopped()); ++played) {
        frame();
        if (played == 0 && givenXp > 0.0) {
            if (auto* hero = engine.scene().FindObjectOfType<Player>())
                hero->AddXp(static_cast<float>(givenXp));
        }
    }
    if ((untilUpgrade || untilLevelEnd) && !stopped()) {
        std::fprintf(stderr, "runner screenshot: no %s within %.2f s\n", untilUpgrade ? "level-up" : "level end",
                     seconds);
        return 1;
    }
    if (untilUpgrade || untilLevelEnd) engine.Frame(0.0f);  // the panel laid out and drawn once
    waiting = false;

    // --count N --every E: N pictures (FILE-000.png, ...), the first where a single one would be taken,
    // then one every E seconds of frames, for an animation.
    const int count = static_cast<int>(args.Number("count", 1));
    const long framesApart = std::max(1L, std::lround(args.Number("every", 0.1) / kFrameTime));
    platform::GlRenderer renderer;
    platform::RenderStats stats;
    std::string times;  // the game time of each picture
    for (int picture = 0; picture < count; ++picture) {
        if (picture > 0) {
            for (long i = 0; i < framesApart; ++i)
                frame();
        }
        stats = renderer.Render(engine, width, height);
        const auto pixels = offscreen.ReadPixels();
        const std::string path = count > 1 ? NumberedPath(out, picture) : out;
        if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
            std::fprintf(stderr, "runner screenshot: cannot write %s\n", path.c_str());
            return 1;
        }
        char at[32];
        std::snprintf(at, sizeof at, "%s%.2f", picture > 0 ? ", " : "", platform::Time::time());
        times += at;
    }
    std::printf("screenshot: %s %dx%d at %s s of game time: %d renderers in %d mesh draw calls, %d UI quads in %d\n",
                count > 1 ? (NumberedPath(out, 0) + " ... " + NumberedPath(out, count - 1)).c_str() : out.c_str(),
                width, height, times.c_str(), stats.renderers, stats.meshDrawCalls, stats.uiQuads, stats.uiDrawCalls);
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
            "960); with --until-upgrade it stops at the first level-up's choice, with --until-level-end at the "
            "first level end (within S seconds); --give-xp N hands the hero N experience at the start; --bot "
            "plays as sim --bot does (steers, chooses upgrades and level ends, restarts after a death); "
            "--count N --every E writes N pictures, the first after S seconds, then every E",
            {Option::Text("out", "FILE.png", true), Option::Number("seconds", "S", 0, 3600),
             Option::WholeNumber("width", "W", 16, 8192), Option::WholeNumber("height", "H", 16, 8192),
             Option::Text("scene", "PATH"), Option::Number("render-scale", "R", 0.25, 1),
             Option::Flag("until-upgrade"), Option::Flag("until-level-end"), Option::Number("give-xp", "N", 0, 1000000),
             Option::WholeNumber("count", "N", 1, 1000), Option::Number("every", "E", 0.01, 60),
             Option::Flag("bot")},
            RunScreenshot,
            [](const Arguments&) { return true; }};
}

}  // namespace runner
