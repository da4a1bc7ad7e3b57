#include "platform/render/VisibilitySystem.h"

#include <algorithm>

#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/scene/GameObject.h"

namespace platform {

VisibilitySystem& VisibilitySystem::Of(Engine& engine) {
    if (auto* system = engine.FindSystem<VisibilitySystem>()) return *system;
    return engine.AddSystem<VisibilitySystem>();
}

const VisibilitySystem* VisibilitySystem::For(const Scene& scene) {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    return &engine.scene() == &scene ? engine.FindSystem<VisibilitySystem>() : nullptr;
}

void VisibilitySystem::Notify(MeshRenderer& renderer, bool visible) {
    GameObject& object = renderer.gameObject();
    if (!object.activeInHierarchy()) return;
    _listeners.clear();  // gathered first: a listener may add or remove components
    for (const auto& c : object.components()) {
        if (c->callbacks() & kCallbackVisibility) _listeners.push_back(c.get());
    }
    for (Component* c : _listeners) {
        if (visible) {
            c->OnBecameVisible();
        } else {
            c->OnBecameInvisible();
        }
    }
}

void VisibilitySystem::AfterLateUpdate() {
    // Every renderer's new state is settled before anyone hears of it.
    static std::uint64_t passes = 0;  // shared by every engine, so a number never means two checks
    const Scene& scene = Engine::Current().scene();
    _changed.clear();
    _pass = 0;
    const Camera* camera = Camera::main();
    if (camera) {
        const float aspect =
            static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
        const Frustum& frustum = _frustum.emplace(camera->ProjectionMatrix(aspect) * camera->ViewMatrix());
        const std::uint64_t pass = ++passes;
        const auto renderers = scene.ComponentsOf<MeshRenderer>();
        for (auto at = renderers.begin(); at != renderers.end(); ++at) {
            PrefetchForView(at);
            MeshRenderer& renderer = *at;
            bool visible = false;
            if (renderer.isActiveAndEnabled()) {
                visible = renderer._inView = frustum.MaySee(renderer);
                renderer._viewPass = pass;
            }
            if (visible != renderer._visible) _changed.push_back(&renderer);
        }
        _pass = pass;
        _scene = &scene;
        _transformChanges = scene.transformChanges();
    } else {
        for (MeshRenderer& renderer : scene.ComponentsOf<MeshRenderer>()) {
            if (renderer._visible) _changed.push_back(&renderer);
        }
    }
    for (MeshRenderer* renderer : _changed)
        renderer->_visible = !renderer->_visible;
    // Handlers only switch things and ask for destruction, which waits for the end of the frame, so the
    // pointers stay good while they run.
    for (MeshRenderer* renderer : _changed) {
        if (!renderer->_visible) Notify(*renderer, false);
    }
    for (MeshRenderer* renderer : _changed) {
        if (renderer->_visible) Notify(*renderer, true);
    }
}

}  // namespace platform
