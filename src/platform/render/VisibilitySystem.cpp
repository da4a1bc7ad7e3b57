#include "platform/render/VisibilitySystem.h"

#include <algorithm>
#include <unordered_set>

#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

void Notify(MeshRenderer& renderer, bool visible) {
    GameObject& object = renderer.gameObject();
    if (!object.activeInHierarchy()) return;
    std::vector<Component*> listeners;  // a listener may add or remove components
    for (const auto& c : object.components()) {
        if (c->callbacks() & kCallbackVisibility) listeners.push_back(c.get());
    }
    for (Component* c : listeners) {
        if (visible) {
            c->OnBecameVisible();
        } else {
            c->OnBecameInvisible();
        }
    }
}

}  // namespace

VisibilitySystem& VisibilitySystem::Of(Engine& engine) {
    if (auto* system = engine.FindSystem<VisibilitySystem>()) return *system;
    return engine.AddSystem<VisibilitySystem>();
}

bool VisibilitySystem::IsVisible(const MeshRenderer& renderer) const {
    return std::any_of(_visible.begin(), _visible.end(), [&](const auto& r) { return r.get() == &renderer; });
}

void VisibilitySystem::AfterLateUpdate() {
    std::vector<MeshRenderer*> now;
    if (const Camera* camera = Camera::main()) {
        const float aspect =
            static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
        const Frustum frustum(camera->ProjectionMatrix(aspect) * camera->ViewMatrix());
        for (MeshRenderer* renderer : Engine::Current().scene().FindObjectsOfType<MeshRenderer>()) {
            if (renderer->isActiveAndEnabled() &&
                frustum.MaySee(renderer->transform().localToWorldMatrix(), renderer->mesh)) {
                now.push_back(renderer);
            }
        }
    }
    const std::unordered_set<MeshRenderer*> seen(now.begin(), now.end());
    std::unordered_set<MeshRenderer*> before;
    std::vector<ObjRef<MeshRenderer>> previous = std::move(_visible);
    _visible.clear();
    for (MeshRenderer* r : now)
        _visible.emplace_back(r);
    for (auto& ref : previous) {
        MeshRenderer* r = ref.get();
        if (!r) continue;  // destroyed: nobody left to tell
        before.insert(r);
        if (!seen.count(r)) Notify(*r, false);
    }
    for (MeshRenderer* r : now) {
        if (!before.count(r)) Notify(*r, true);
    }
}

}  // namespace platform
