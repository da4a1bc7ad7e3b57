// `runner play`: the game in a desktop window (mouse drags, keys). Needs a display.

#include <cstdio>

#include "app/AppSession.h"
#include "app/runner/RunnerCommands.h"
#include "gameplay/GameTypes.h"

#if RUNNER_DESKTOP
#include <stb/stb_image_write.h>

#include "platform/backend/gl/GlReadback.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/glfw/GlfwWindow.h"
#include "platform/backend/openal/OpenAlOutput.h"
#include "platform/input/Input.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include "platform/ui/UiPointerSystem.h"
#endif

namespace runner {
namespace {

// Exits with 2 for options that do not fit together, 1 when the window or game cannot start or the
// picture is not written, and 0 otherwise.
int RunPlay(const Arguments& args) {
#if RUNNER_DESKTOP
#if defined(__SANITIZE_ADDRESS__)
    // Holds until the function returns, so the leak check ignores whatever this thread allocates
    // during the whole run, the game's own memory included.
    __lsan::ScopedDisabler driverAllocations;  // the GL driver's own allocations live as long as the process
#endif
    const int width = static_cast<int>(args.Number("width", 540));
    const int height = static_cast<int>(args.Number("height", 960));
    // The option accepts 1 and up, so 0 can only mean it was not given: the run then has no last
    // frame.
    const long frames = static_cast<long>(args.Number("frames", 0));
    const std::string out = args.Text("out");
    std::string error;
    if (!out.empty() && frames == 0) {
        std::fprintf(stderr,
                     "runner play: option --out needs --frames N (a whole number from 1 to 1000000000)\n");
        return 2;
    }
    // Locals are destroyed in reverse order: the renderer goes first, then the engine, and the
    // window last. Keep this order of declarations, since the renderer works in the window's GL
    // context.
    platform::GlfwWindow window;
    if (!window.Open("Runner", width, height, error)) {
        std::fprintf(stderr, "runner play: %s\n", error.c_str());
        return 1;
    }
    platform::Application::SetPlatform(platform::RuntimePlatform::LinuxDesktop, false);
    platform::Engine engine;
    platform::UiPointerSystem::Of(engine);
    platform::AudioEngine& audio = platform::AudioEngine::Of(engine);
    // Missing sound is not fatal. The message is printed and cleared, and the game goes on without
    // an output.
    if (auto output = platform::OpenAlOutput::Open(error)) {
        audio.SetOutput(std::move(output));
    } else {
        std::fprintf(stderr, "sound: %s; playing without sound\n", error.c_str());
        error.clear();
    }
    const app::StartResult start = app::StartGame(ContentDirectory(args), args.Text("scene"));
    if (!start.ok) {
        for (const std::string& e : start.errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }
    // A run of --frames is a picture or a check: the window losing the focus does not pause it.
    window.SetPauseOnFocusLoss(frames == 0);
    platform::GlRenderer renderer;
    long drawn = 0;
    // Starts true when no picture was asked for. With --out it turns true only after a successful
    // write, so closing the window before the last frame ends in the error below.
    bool written = out.empty();
    window.Run(
        engine,
        [&](int w, int h) {
            if (platform::Input::GetKeyDown(platform::KeyCode::M)) audio.SetMuted(!audio.IsMuted());
            renderer.Render(engine, w, h);
            // The count goes up on every frame, whether or not there is a picture to write. With
            // --frames 3 the third call matches; with 0 none does, as the count is already 1 at
            // the first test.
            if (++drawn == frames && !out.empty()) {  // the last frame, before it is shown
                // Uses the size passed for this frame, which need not be the one asked for at the
                // start. Each pixel is four bytes, so a row is w * 4 bytes long.
                const auto pixels = platform::GlReadback::ReadTopDown(w, h);
                written = stbi_write_png(out.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
            }
        },
        frames);
    if (!written) {
        std::fprintf(stderr, "runner play: cannot write %s\n", out.c_str());
        return 1;
    }
    // Where the game stands when the window closes (the hero's place, level and perks in the game scene).
    if (const std::string status = Game::StatusLine(); !status.empty())
        std::printf("summary: time=%.2f %s\n", platform::Time::time(), status.c_str());
    return 0;
#else
    (void)args;
    std::fprintf(stderr, "runner play: this build has no window; use the native build or scripts/play\n");
    return 1;
#endif
}

}  // namespace

// The 540 x 960 in the help text repeats the fallbacks in RunPlay, so change them together. The
// upper limits on the number options keep the casts to int and long there in range.
Command PlayCommand() {
    return {
        "play",
        "plays the start scene in a desktop window (default 540 x 960); drag with the mouse, M mutes. With --frames "
        "it stops after N frames, writing the last one to --out",
        {Option::WholeNumber("width", "W", 64, 8192), Option::WholeNumber("height", "H", 64, 8192),
         Option::Text("scene", "PATH"), Option::WholeNumber("frames", "N", 1, 1000000000),
         Option::Text("out", "FILE.png")},
        RunPlay,
        [](const Arguments& args) { return args.Has("frames"); }};
}

}  // namespace runner
