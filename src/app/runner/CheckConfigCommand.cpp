// runner check-config: the game's "Check game config" command. Loads the content and opens the game's scene
// without playing it, then checks the game configuration its GameManager holds: spawn groups that ask
// for enemy tiers their wave has none of, and enemy templates built wrongly. Exits 1 when the content does
// not load or the check finds anything.

#include <cstdio>

#include "app/AppSession.h"
#include "app/runner/RunnerCommands.h"
#include "gameplay/GameManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace runner {
namespace {

bool HoldsTheGame(const platform::SceneAsset& scene) {
    for (const platform::GameObject* root : scene.roots()) {
        if (root->GetComponentInChildren<GameManager>(true)) return true;
    }
    return false;
}

// The scene named, else the start scene when it holds the game, else the first scene that does.
std::string GameScene(const Arguments& args, const std::string& content) {
    if (args.Has("scene")) return args.Text("scene");
    std::vector<std::string> errors;
    const std::string start = app::StartScenePath(content, errors);
    const platform::AssetDatabase& db = platform::AssetDatabase::Current();
    if (const auto* scene = db.FindScene(start); scene && HoldsTheGame(*scene)) return start;
    for (const platform::SceneAsset* scene : db.FindAll<platform::SceneAsset>()) {
        if (HoldsTheGame(*scene)) return scene->path();
    }
    return start;
}

int RunCheckConfig(const Arguments& args) {
    platform::Engine engine;
    platform::Log::ResetCounts();
    const std::string content = ContentDirectory(args);
    app::StartResult start = app::LoadContent(content);
    if (start.ok) start = app::OpenScene(content, GameScene(args, content));
    if (!start.ok) {
        for (const std::string& e : start.errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        std::fprintf(stderr, "runner check-config: %s does not load (%zu problems)\n", content.c_str(),
                     start.errors.size());
        return 1;
    }
    GameManager* manager = engine.scene().FindObjectOfType<GameManager>(true);
    if (!manager) {
        std::fprintf(stderr,
                     "runner check-config: the scene has no GameManager, whose configuration is checked; name "
                     "the game's scene with --scene PATH\n");
        return 1;
    }
    const int errorsBefore = platform::Log::ErrorCount();
    manager->CheckGameConfig();
    const int findings = platform::Log::ErrorCount() - errorsBefore;
    std::fflush(stdout);
    if (findings > 0 || errorsBefore > 0) {
        std::fprintf(stderr, "runner check-config: %d problem%s in %s\n", findings + errorsBefore,
                     findings + errorsBefore == 1 ? "" : "s", content.c_str());
        return 1;
    }
    std::printf("check-config: %s is clean\n", content.c_str());
    return 0;
}

}  // namespace

Command CheckConfigCommand() {
    return {"check-config",
            "checks the game configuration of the game's scene (the start scene, or the one holding a GameManager, "
            "unless --scene names it): "
            "spawn-group tiers each wave can supply and well-built enemy templates; exits 1 on any finding",
            {Option::Text("scene", "PATH")},
            RunCheckConfig,
            // Opening the scene without playing it writes nothing; a fresh folder keeps it so.
            [](const Arguments&) { return true; },
            true};
}

}  // namespace runner
