#pragma once
// The asset kinds that hold objects: a template (one tree, copied into the scene by Instantiate) and a
// scene (the hub objects, copied into the live scene when it loads), plus the project's settings.

#include <vector>

#include "platform/assets/Asset.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace platform {

class Template final : public Asset {
public:
    GameObject* root() const { return _root.get(); }

private:
    friend class AssetDatabase;
    ObjRef<GameObject> _root;
};

class SceneAsset final : public Asset {
public:
    std::vector<GameObject*> roots() const;

private:
    friend class AssetDatabase;
    std::vector<ObjRef<GameObject>> _roots;
};

// content/ProjectSettings.json: which scene the game starts with.
class ProjectSettings final : public Asset {
public:
    SceneAsset* startScene = nullptr;

    template <class V>
    void Fields(V& v) {
        v("startScene", startScene);
    }
};

}  // namespace platform
