/*
 * Finds a scene asset by path or name and puts its copy in place of the live scene, either at once
 * or through a request to the engine. Both ways look the asset up first, so an unknown name leaves
 * the live scene untouched.
 */
#include "platform/assets/SceneManager.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

SceneAsset* FindOrComplain(std::string_view pathOrName) {
    SceneAsset* scene = AssetDatabase::Current().FindScene(pathOrName);
    if (!scene) Log::Error("There is no scene named \"" + std::string(pathOrName) + "\" in the content");
    return scene;
}

}  // namespace

bool SceneManager::LoadSceneNow(std::string_view pathOrName) {
    SceneAsset* scene = FindOrComplain(pathOrName);
    if (!scene) return false;
    Engine& engine = Engine::Current();
    engine.scene().DestroyAll();
    // Set before the copy is made, so components waking in it read the new name.
    engine.SetActiveSceneName(scene->name());
    InstantiateScene(*scene);
    return true;
}

bool SceneManager::LoadScene(std::string_view pathOrName) {
    SceneAsset* scene = FindOrComplain(pathOrName);
    if (!scene) return false;
    // The callback holds a bare pointer, so the asset must live until the engine runs it.
    Engine::Current().RequestSceneLoad(scene->name(), [scene](Scene&) { InstantiateScene(*scene); });
    return true;
}

const std::string& SceneManager::ActiveSceneName() {
    return Engine::Current().activeSceneName();
}

}  // namespace platform
