// runner replay FILE: plays a recorded run again headless (its content, scene, seed, saved progress,
// frame times and input) and says whether it ends in the same state.

#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/AppSession.h"
#include "app/Replay.h"
#include "app/runner/LevelLoopBot.h"
#include "app/runner/RunnerCommands.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiPointerSystem.h"

namespace runner {
namespace {

constexpr std::size_t kMaxReplayBytes = 512u * 1024u * 1024u;

// Each check returns 1 before the next stage begins, so a bad file or other content never reaches
// the engine or the saved progress. From there the order follows RunSim: seed the engine, set up
// input, start the game, step frames, hash the state.
int RunReplay(const Arguments& args) {
    const std::string path = args.Text("file");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "runner replay: cannot read \"%s\"\n", path.c_str());
        return 1;
    }
    in.seekg(0, std::ios::end);
    // Checked before the file is read into memory. A failed tellg gives -1, which the cast turns
    // into the largest size_t, so it is refused here as well.
    if (static_cast<std::size_t>(in.tellg()) > kMaxReplayBytes) {
        std::fprintf(stderr, "runner replay: \"%s\" is larger than any replay (512 MB)\n", path.c_str());
        return 1;
    }
    in.seekg(0);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    app::Replay replay;
    std::string error;
    if (!app::FromJson(text, replay, error)) {
        std::fprintf(stderr, "runner replay: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    const std::string contentDir = ContentDirectory(args);
    if (const std::string hash = app::ContentHash(contentDir); hash != replay.contentHash) {
        std::fprintf(stderr,
                     "runner replay: %s was recorded with other content (%s; %s is %s): it cannot play the same\n",
                     path.c_str(), replay.contentHash.c_str(), contentDir.c_str(), hash.c_str());
        return 1;
    }

    platform::Engine engine({replay.seed});
    platform::Log::ResetCounts();
    // Must come before StartGame, so the game can start from the recorded progress. An empty
    // startSave writes nothing and leaves the data folder as it is.
    if (!replay.startSave.empty() && !app::WriteSavedProgress(replay.startSave, error)) {
        std::fprintf(stderr, "runner replay: cannot put back the saved progress it started from: %s\n",
                     error.c_str());
        return 1;
    }
    platform::Input& input = platform::Input::Of(engine);
    // Taps click controls as they did in the run: the death screen's restart, the pause button.
    platform::UiPointerSystem::Of(engine);
    input.SetScreenSize(replay.screenWidth, replay.screenHeight);
    replay.input.FeedFrame(input, platform::Time::frameCount());
    const app::StartResult start = app::StartGame(contentDir, replay.scene);
    if (!start.ok) {
        for (const std::string& e : start.errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }
    LevelLoopBot bot(replay.seed);
    for (const float frameTime : replay.frameTimes) {
        // Input is looked up by the engine's frame count, not by a loop index, and has to be fed
        // before Frame uses it.
        replay.input.FeedFrame(input, platform::Time::frameCount());
        engine.Frame(frameTime);
        // Steps after Frame, as in RunSim, and with the recorded seed; another order or seed could
        // change its choices. Steering and restart taps need no bot here because they are in the
        // recorded input.
        if (replay.bot) bot.Step();
    }
    // Hashed before the quit message, as RunSim does, so whatever quitting changes stays out of
    // the comparison.
    const std::string state = app::StateHash(engine);
    engine.SendApplicationQuit();
    const bool same = state == replay.finalState;
    std::printf("replay: %s: %zu frames; final state %s %s\n", path.c_str(), replay.frameTimes.size(),
                state.c_str(), same ? "matches the recording" : ("differs from the recorded " + replay.finalState).c_str());
    return same ? 0 : 1;
}

}  // namespace

// The last entry asks for a fresh data folder, which keeps the recorded progress from overwriting
// the player's own unless a folder is named.
Command ReplayCommand() {
    return {"replay",
            "plays a recorded run (runner sim --record, or the page's \"save replay\") again headless and checks "
            "that it ends in the same state",
            {Option::Positional("file", "FILE")},
            RunReplay,
            [](const Arguments&) { return true; }};
}

}  // namespace runner
