/*
 * Gathers a scene's root objects and enters the engine's asset type in the registry.
 */
#include "platform/assets/EngineTypes.h"

#include "platform/assets/Documents.h"
#include "platform/assets/Fields.h"

namespace platform {

std::vector<GameObject*> SceneAsset::roots() const {
    std::vector<GameObject*> found;
    for (const auto& root : _roots) {
        // References that give null are left out.
        if (GameObject* object = root.get()) found.push_back(object);
    }
    return found;
}

void RegisterEngineTypes() {
    RegisterAsset<ProjectSettings>("ProjectSettings");
}

}  // namespace platform
