#include <cmath>
#include <cstdint>
#include <cstdio>

#include <fstream>
#include <optional>

#include "app/AppSession.h"
#include "app/Replay.h"
#include "app/runner/LevelLoopBot.h"
#include "app/runner/RestartTap.h"
#include "app/runner/RunnerCommands.h"
#include "app/runner/SteeringBot.h"
#include "Game/SaveLoad/GameProgressManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/dynres/DynamicResolution.h"
#include "platform/scene/Engine.h"

namespace runner {
namespace {

bool WriteReplay(const std::string& path, const app::Replay& replay) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << app::ToJson(replay);
    out.close();
    if (!out) {
        std::fprintf(stderr, "runner sim: cannot write the replay to \"%s\"\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "replay: %s (%zu frames, final state %s)\n", path.c_str(), replay.frameTimes.size(),
                 replay.finalState.c_str());
    return true;
}

// `deaths` < 0 leaves the count out (the status lines of a second).
void PrintLine(const char* label, long long frames, const platform::Engine& engine, int deaths = -1) {
    const std::string status = Game::StatusLine();
    char died[32] = "";
    if (deaths >= 0) std::snprintf(died, sizeof died, " deaths=%d", deaths);
    std::printf("%s time=%.2f frames=%lld objects=%zu errors=%d%s%s%s\n", label, platform::Time::time(), frames,
                const_cast<platform::Engine&>(engine).scene().objectCount(), platform::Log::ErrorCount(), died,
                status.empty() ? "" : " ", status.c_str());
    std::fflush(stdout);
}

// The hero died in this frame: where, and that play goes on.
void PrintDeath(int deaths) {
    const GameManager* manager = platform::Engine::Current().scene().FindObjectOfType<GameManager>();
    const auto* progress = manager ? manager->progressManager() : nullptr;
    const int level = progress ? progress->CumulativeLevel() : 0;
    std::printf("died: time=%.2f level=%d wave=%d deaths=%d: the hero died; the death screen's restart plays "
                "level %d again\n",
                platform::Time::time(), level, manager ? manager->LevelWave() : 0, deaths, level);
    std::fflush(stdout);
}

int RunSim(const Arguments& args) {
    const double seconds = args.Number("seconds", 10.0);
    const double frameTime = args.Number("frame-time", 1.0 / 60.0);
    const auto seed = static_cast<std::uint32_t>(args.Number("seed", 0.0));
    platform::Engine engine({seed});
    platform::Log::ResetCounts();
    const bool record = args.Has("record");
    app::Replay replay;
    if (record) {
        replay.contentHash = app::ContentHash(ContentDirectory(args));
        replay.scene = args.Text("scene");
        replay.seed = seed;
        replay.bot = true;
        replay.startSave = app::ReadSavedProgress();
        platform::Input::Of(engine).SetRecording(&replay.input);
    }
    const app::StartResult start = app::StartGame(ContentDirectory(args), args.Text("scene"));
    if (!start.ok) {
        for (const std::string& e : start.errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }

    const long long frames = std::llround(seconds / frameTime);
    double elapsed = 0.0;
    int nextSecond = 1;
    LevelLoopBot bot(seed);
    // The steering bot drags like a player's finger, through the input (so a recording keeps its touches
    // and a replay needs no bot to steer).
    std::optional<SteeringBot> steering;
    if (args.Has("bot")) steering.emplace(seed);
    // A hero that dies is restarted as a player would: a tap on the death screen's restart control.
    platform::Input& input = platform::Input::Of(engine);
    RestartTap restart(engine);
    // Nothing is drawn, and the frames' fixed length says nothing of a device's speed: the dynamic
    // resolution is held at full scale (again after a reload), so the analytics' quality is not driven down
    // by the chosen frame time.
    platform::ObjRef<platform::DynamicResolution> resolution;
    for (long long frame = 1; frame <= frames; ++frame) {
        if (!resolution) {
            resolution = engine.scene().FindObjectOfType<platform::DynamicResolution>();
            if (platform::DynamicResolution* found = resolution.get()) found->SetScale(1.0f);
        }
        if (steering) steering->Step(input, static_cast<float>(frameTime));
        restart.Step(input);
        engine.Frame(static_cast<float>(frameTime));
        if (record) replay.frameTimes.push_back(static_cast<float>(frameTime));
        bot.Step();
        if (restart.DeathScreenCameUp()) PrintDeath(restart.deaths());
        elapsed += frameTime;
        if (elapsed + 1e-9 >= nextSecond) {
            char label[32];
            std::snprintf(label, sizeof label, "second=%d", nextSecond);
            PrintLine(label, frame, engine);
            ++nextSecond;
        }
    }
    if (record) {
        platform::Input::Of(engine).SetRecording(nullptr);
        replay.finalState = app::StateHash(engine);
        if (!WriteReplay(args.Text("record"), replay)) return 1;
    }
    engine.SendApplicationQuit();
    PrintLine("summary:", frames, engine, restart.deaths());
    return platform::Log::ErrorCount() > 0 ? 1 : 0;
}

}  // namespace

Command SimCommand() {
    return {
        "sim",
        "plays the start scene headless for S seconds (default 10) of frames of T seconds (default 1/60), "
        "one line a second; upgrades and level ends are always chosen and a hero that dies is restarted from "
        "the death screen (a \"died:\" line, and the deaths in the summary); --bot also steers the hero",
        {Option::Number("seconds", "S", 0, 86400), Option::WholeNumber("seed", "N", 0, 4294967295.0),
         Option::Number("frame-time", "T", 0.0001, 1), Option::Text("scene", "PATH"),
         Option::Text("record", "FILE"), Option::Flag("bot")},
        RunSim,
        [](const Arguments&) { return true; }};
}

}  // namespace runner
