// runner reset-progress: the game's "Reset progress" command. Opens the game's scene without playing it and
// writes a new progress record (cumulative level 1, loop 1) over the saved one.

#include <cstdio>

#include "app/AppSession.h"
#include "app/runner/RunnerCommands.h"
#include "gameplay/GameManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/core/Log.h"
#include "platform/packages/savegame/SaveGame.h"
#include "platform/scene/Engine.h"

namespace runner {
namespace {

bool HoldsAGameManager(const platform::SceneAsset& scene) {
    for (const platform::GameObject* root : scene.roots()) {
        if (root->GetComponentInChildren<GameManager>(true)) return true;
    }
    return false;
}

// The scene whose progress is reset: the one named, else the start scene when it holds the game, else the
// one scene of the content that does ("" with an error when that is not clear).
std::string SceneToReset(const Arguments& args, std::string& error) {
    if (args.Has("scene")) return args.Text("scene");
    std::vector<std::string> errors;
    const std::string start = app::StartScenePath(ContentDirectory(args), errors);
    const platform::AssetDatabase& db = platform::AssetDatabase::Current();
    if (const auto* scene = db.FindScene(start); scene && HoldsAGameManager(*scene)) return start;
    std::vector<std::string> games;
    for (const platform::SceneAsset* scene : db.FindAll<platform::SceneAsset>()) {
        if (HoldsAGameManager(*scene)) games.push_back(scene->path());
    }
    if (games.size() == 1) return games.front();
    error = games.empty()
                ? "no scene of " + ContentDirectory(args) + " holds a GameManager, whose progress it is"
                : "the start scene holds no GameManager and several scenes do; name one with --scene "
                  "PATH (" +
                      games.front() + ", " + games[1] + (games.size() > 2 ? ", ..." : "") + ")";
    return {};
}

int RunResetProgress(const Arguments& args) {
    platform::Engine engine;
    platform::Log::ResetCounts();
    app::StartResult start = app::LoadContent(ContentDirectory(args));
    std::string error;
    std::string scene;
    if (start.ok) {
        scene = SceneToReset(args, error);
        if (scene.empty()) {
            std::fprintf(stderr, "runner reset-progress: %s\n", error.c_str());
            return 1;
        }
        start = app::OpenScene(ContentDirectory(args), scene);
    }
    if (!start.ok) {
        for (const std::string& e : start.errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }
    GameManager* manager = engine.scene().FindObjectOfType<GameManager>();
    if (!manager) {
        std::fprintf(stderr, "runner reset-progress: the scene %s has no GameManager, whose progress it is\n",
                     scene.c_str());
        return 1;
    }
    manager->ResetProgress();
    if (platform::Log::ErrorCount() > 0) return 1;
    std::printf("progress reset (scene %s): %s\n", scene.c_str(),
                platform::SaveGame::PathOf("RunnerProgress").c_str());
    return 0;
}

}  // namespace

Command ResetProgressCommand() {
    return {"reset-progress",
            "writes a new progress record (level 1, loop 1) over the saved one; the scene is the game's (the "
            "start scene, or the one scene holding a GameManager) unless --scene names it",
            {Option::Text("scene", "PATH")},
            RunResetProgress,
            {}};
}

}  // namespace runner
