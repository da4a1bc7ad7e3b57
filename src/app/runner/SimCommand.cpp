#include <cmath>
#include <cstdio>

#include "app/AppSession.h"
#include "app/runner/LevelLoopBot.h"
#include "app/runner/RunnerCommands.h"
#include "gameplay/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace runner {
namespace {

void PrintLine(const char* label, int frames, const platform::Engine& engine) {
    const std::string status = Game::StatusLine();
    std::printf("%s time=%.2f frames=%d objects=%zu errors=%d%s%s\n", label, platform::Time::time(), frames,
                const_cast<platform::Engine&>(engine).scene().objectCount(), platform::Log::ErrorCount(),
                status.empty() ? "" : " ", status.c_str());
    std::fflush(stdout);
}

int RunSim(const Arguments& args) {
    std::string error;
    const double seconds = args.Number("seconds", 10.0, error);
    const double seed = args.Number("seed", 0.0, error);
    const double frameTime = args.Number("frame-time", 1.0 / 60.0, error);
    if (error.empty() &&
        (seconds < 0 || frameTime <= 0 || frameTime > 1 || seed < 0 || seed > 4294967295.0)) {
        error = "--seconds must be 0 or more, --frame-time in (0, 1], --seed a whole number 0 to 4294967295";
    }
    if (!error.empty()) {
        std::fprintf(stderr, "runner sim: %s\n", error.c_str());
        return 2;
    }

    platform::Engine engine({static_cast<unsigned>(seed)});
    platform::Log::ResetCounts();
    const app::StartResult start = app::StartGame(ContentDirectory(args), args.Text("scene"));
    if (!start.ok) {
        for (const std::string& e : start.errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }

    const int frames = static_cast<int>(std::llround(seconds / frameTime));
    double elapsed = 0.0;
    int nextSecond = 1;
    LevelLoopBot bot;
    for (int frame = 1; frame <= frames; ++frame) {
        engine.Frame(static_cast<float>(frameTime));
        bot.Step();
        elapsed += frameTime;
        if (elapsed + 1e-9 >= nextSecond) {
            char label[32];
            std::snprintf(label, sizeof label, "second=%d", nextSecond);
            PrintLine(label, frame, engine);
            ++nextSecond;
        }
    }
    engine.SendApplicationQuit();
    PrintLine("summary:", frames, engine);
    return platform::Log::ErrorCount() > 0 ? 1 : 0;
}

}  // namespace

Command SimCommand() {
    return {"sim",
            "sim --seconds N [--seed S] [--frame-time T] [--scene PATH]",
            "plays the start scene headless for N seconds of frames of T seconds (default 1/60), one line a "
            "second",
            {"seconds", "seed", "frame-time", "scene"},
            {},
            RunSim};
}

}  // namespace runner
