#include "platform/render/VisibilitySystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {

float LargestScale(const Transform& t) {
    const Vector3& s = t.localScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace

float VisibilitySystem::Reach(const Transform& t) {
    if (!t._reachStale) return t._reach;
    if (t._children.size() > kManyChildren) {
        // A holder of many (the pools, the enemies on the road) is not judged whole: working its reach out
        // would go over all of them whenever one moves, and so large a sphere rarely lies wholly on one
        // side of the view. Its children keep their own reaches, worked out when they are judged; it is
        // marked stale again when one of them moves or leaves, and asked again then.
        t._reach = std::numeric_limits<float>::infinity();
        t._reachStale = false;
        return t._reach;
    }
    // A child's sphere sits at most its local distance away and reaches its own reach times its scale
    // further, in this transform's units.
    float reach = t._ownReach;
    for (const Transform* child : t._children) {
        if (Reach(*child) >= 0.0f) reach = std::max(reach, child->ReachInParent());
    }
    t._reach = reach;
    t._reachStale = false;
    return reach;
}

Frustum::Side VisibilitySystem::Judge(const Transform& t, const Frustum& frustum, std::uint64_t pass) {
    if (t._viewStamp >> 2 == pass) return static_cast<Frustum::Side>(t._viewStamp & 3u);
    // The world matrix stretches no length by more than the product of the largest local scales up the
    // chain; a subtree inside or outside decides everything below it.
    Frustum::Side side = Frustum::Side::Straddles;
    float scale = LargestScale(t);
    if (const Transform* parent = t._parent) {
        side = Judge(*parent, frustum, pass);
        scale *= parent->_viewScale;
    }
    if (side == Frustum::Side::Straddles) {
        const float reach = Reach(t);
        if (reach >= 0.0f) side = frustum.Classify(Vector3(t.localToWorldMatrix()[3]), reach * scale);
    }
    t._viewStamp = pass << 2 | static_cast<std::uint64_t>(side);
    t._viewScale = scale;
    return side;
}

bool VisibilitySystem::InView(MeshRenderer& renderer, const Frustum& frustum, std::uint64_t pass) {
    Transform& t = renderer.transform();
    const auto mesh = static_cast<std::int8_t>(renderer.mesh);
    if (renderer._reachMesh != mesh) {
        // New here, or another mesh: from now on the reach above holds it. Subtrees already judged in
        // this check did not count it, so it is tested on its own this time.
        t._ownReach = std::max(t._ownReach, Frustum::BoundingRadius(renderer.mesh));
        Transform::MarkReachStaleFrom(&t);
        renderer._reachMesh = mesh;
    } else if (const Transform* parent = t.parent()) {
        const Frustum::Side side = Judge(*parent, frustum, pass);
        if (side != Frustum::Side::Straddles) return side == Frustum::Side::Inside;
    }
    return frustum.MaySee(renderer);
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
                visible = renderer._inView = InView(renderer, frustum, pass);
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
