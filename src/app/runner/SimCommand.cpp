#include <cmath>
#include <cstdint>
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

void PrintLine(const char* label, long long frames, const platform::Engine& engine) {
    const std::string status = Game::StatusLine();
    std::printf("%s time=%.2f frames=%lld objects=%zu errors=%d%s%s\n", label, platform::Time::time(), frames,
                const_cast<platform::Engine&>(engine).scene().objectCount(), platform::Log::ErrorCount(),
                status.empty() ? "" : " ", status.c_str());
    std::fflush(stdout);
}

int RunSim(const Arguments& args) {
    const double seconds = args.Number("seconds", 10.0);
    const double frameTime = args.Number("frame-time", 1.0 / 60.0);
    platform::Engine engine({static_cast<unsigned>(args.Number("seed", 0.0))});
    platform::Log::ResetCounts();
    const app::StartResult start = app::StartGame(ContentDirectory(args), args.Text("scene"));
    if (!start.ok) {
        for (const std::string& e : start.errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }

    const long long frames = std::llround(seconds / frameTime);
    double elapsed = 0.0;
    int nextSecond = 1;
    LevelLoopBot bot(static_cast<std::uint32_t>(args.Number("seed", 0.0)));
    for (long long frame = 1; frame <= frames; ++frame) {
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
    return {
        "sim",
        "plays the start scene headless for S seconds (default 10) of frames of T seconds (default 1/60), "
        "one line a second",
        {Option::Number("seconds", "S", 0, 86400), Option::WholeNumber("seed", "N", 0, 4294967295.0),
         Option::Number("frame-time", "T", 0.0001, 1), Option::Text("scene", "PATH")},
        RunSim,
        [](const Arguments&) { return true; }};
}

}  // namespace runner
