/*
 * Takes a process from a bare engine to a loaded scene in a fixed order: types, systems, content,
 * scene. The steps work on the current engine and asset database rather than passing objects
 * along, so content must be loaded before a scene is looked up. Failures travel back as text in
 * StartResult, and StartGame stops at the first step that fails.
 */
#include "app/AppSession.h"

#include "app/demo/DemoTypes.h"
#include "gameplay/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/VisibilitySystem.h"
#include "platform/scene/Engine.h"

namespace app {

StartResult LoadContent(const std::string& contentDir) {
    Game::RegisterGameTypes();
    RegisterDemoTypes();
    // The systems every entry point runs; a backend adds its input first and draws after each frame.
    platform::Physics::World();
    // Called for its effect alone, like the physics call before it; the returned object is not
    // needed here.
    platform::VisibilitySystem::Of(platform::Engine::Current());
    StartResult result;
    platform::AssetDatabase& db = platform::AssetDatabase::Current();
    if (!db.LoadDirectory(contentDir)) {
        result.errors = db.errors();
        return result;
    }
    result.ok = true;
    return result;
}

// An empty path is the sign of failure that StartGame tests for.
std::string StartScenePath(const std::string& contentDir, std::vector<std::string>& errors) {
    auto* settings = platform::AssetDatabase::Current().Find<platform::ProjectSettings>("ProjectSettings");
    if (!settings || !settings->startScene) {
        errors.push_back(contentDir +
                         "/ProjectSettings.json: field \"startScene\": expected the path of the scene to "
                         "start with, found nothing");
        return {};
    }
    return settings->startScene->path();
}

StartResult OpenScene(const std::string& contentDir, const std::string& path) {
    StartResult result;
    const platform::AssetDatabase& db = platform::AssetDatabase::Current();
    // Looked up before loading so that a mistyped path can be answered with the list of known
    // scenes.
    if (!db.FindScene(path)) {
        std::string known;
        for (const platform::SceneAsset* scene : db.FindAll<platform::SceneAsset>())
            known += (known.empty() ? "" : ", ") + scene->path();
        result.errors.push_back("there is no scene \"" + path + "\" in " + contentDir +
                                " (its scenes: " + (known.empty() ? "none" : known) + ")");
        return result;
    }
    result.ok = platform::SceneManager::LoadSceneNow(path);
    if (!result.ok) result.errors.push_back("the scene \"" + path + "\" did not load");
    return result;
}

StartResult StartGame(const std::string& contentDir, const std::string& sceneOverride) {
    StartResult result = LoadContent(contentDir);
    if (!result.ok) return result;
    const std::string scene =
        sceneOverride.empty() ? StartScenePath(contentDir, result.errors) : sceneOverride;
    if (scene.empty()) {
        // LoadContent left ok at true and StartScenePath only adds to the errors, so the failure
        // has to be marked here.
        result.ok = false;
        return result;
    }
    return OpenScene(contentDir, scene);
}

}  // namespace app
