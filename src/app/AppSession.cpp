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

StartResult StartGame(const std::string& contentDir, const std::string& sceneOverride) {
    Game::RegisterGameTypes();
    RegisterDemoTypes();
    // The systems every entry point runs; a backend adds its input first and draws after each frame.
    platform::Physics::World();
    platform::VisibilitySystem::Of(platform::Engine::Current());
    StartResult result;
    platform::AssetDatabase& db = platform::AssetDatabase::Current();
    if (!db.LoadDirectory(contentDir)) {
        result.errors = db.errors();
        return result;
    }
    std::string scene = sceneOverride;
    if (scene.empty()) {
        auto* settings = db.Find<platform::ProjectSettings>("ProjectSettings");
        if (!settings || !settings->startScene) {
            result.errors.push_back(contentDir +
                                    "/ProjectSettings.json: field \"startScene\": expected the path of "
                                    "the scene to start with, found nothing");
            return result;
        }
        scene = settings->startScene->path();
    }
    if (!platform::SceneManager::LoadSceneNow(scene)) {
        result.errors.push_back("there is no scene \"" + scene + "\" in " + contentDir);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace app
