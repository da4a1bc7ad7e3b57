// runner reset-progress: the game's "Reset progress" command. Opens the game scene without playing it and
// writes a new progress record (cumulative level 1, loop 1) over the saved one.

#include <cstdio>

#include "app/AppSession.h"
#include "app/runner/RunnerCommands.h"
#include "gameplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/packages/savegame/SaveGame.h"
#include "platform/scene/Engine.h"

namespace runner {
namespace {

int RunResetProgress(const Arguments& args) {
    platform::Engine engine;
    platform::Log::ResetCounts();
    const app::StartResult start = app::StartGame(ContentDirectory(args), args.Text("scene"));
    if (!start.ok) {
        for (const std::string& e : start.errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }
    GameManager* manager = engine.scene().FindObjectOfType<GameManager>();
    if (!manager) {
        std::fprintf(stderr, "runner reset-progress: the scene has no GameManager\n");
        return 1;
    }
    manager->ResetProgress();
    if (platform::Log::ErrorCount() > 0) return 1;
    std::printf("progress reset: %s\n", platform::SaveGame::PathOf("RunnerProgress").c_str());
    return 0;
}

}  // namespace

Command ResetProgressCommand() {
    return {"reset-progress",
            "reset-progress [--scene PATH]",
            "writes a new progress record (level 1, loop 1) over the saved one",
            {"scene"},
            {},
            RunResetProgress};
}

}  // namespace runner
