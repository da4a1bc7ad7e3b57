#include "platform/render/VisibilitySystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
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

VisibilitySystem::~VisibilitySystem() {
    for (const Listed& listed : _listed) {
        if (listed.renderer) listed.renderer->_listedBy = nullptr;
    }
}

void VisibilitySystem::Enabled(MeshRenderer& renderer) {
    if (renderer._listedBy) return;  // switched off and on again before a check let it go
    const Scene& scene = renderer.gameObject().scene();
    Engine* engine = Engine::Owning(scene);
    VisibilitySystem* system = engine ? engine->FindSystem<VisibilitySystem>() : nullptr;
    if (!system || system->_listedScene != &scene) return;  // the first check lists what is on
    renderer._listedBy = system;
    renderer._listSlot = static_cast<std::uint32_t>(system->_listed.size());
    system->_listed.push_back({renderer.attachOrder(), &renderer});
}

void VisibilitySystem::Forget(MeshRenderer& renderer) {
    if (VisibilitySystem* system = renderer._listedBy) system->_listed[renderer._listSlot].renderer = nullptr;
}

void VisibilitySystem::ListAll(const Scene& scene) {
    for (const Listed& listed : _listed) {
        if (listed.renderer) listed.renderer->_listedBy = nullptr;
    }
    _listed.clear();
    for (MeshRenderer& renderer : scene.ComponentsOf<MeshRenderer>()) {
        if (!renderer.isActiveAndEnabled() && !renderer._visible) continue;
        renderer._listedBy = this;
        renderer._listSlot = static_cast<std::uint32_t>(_listed.size());
        _listed.push_back({renderer.attachOrder(), &renderer});
    }
    _sortedCount = _listed.size();
    _listedScene = &scene;
}

void VisibilitySystem::MergeJoined() {
    if (_sortedCount == _listed.size()) return;
    // Only the list is read, not the renderers. Places are made right again by the walk that follows.
    const auto byOrder = [](const Listed& a, const Listed& b) { return a.order < b.order; };
    const auto joined = _listed.begin() + static_cast<std::ptrdiff_t>(_sortedCount);
    const auto end = std::remove_if(joined, _listed.end(), [](const Listed& l) { return !l.renderer; });
    std::sort(joined, end, byOrder);
    _merged.clear();
    _merged.reserve(_listed.capacity());
    std::merge(_listed.begin(), joined, joined, end, std::back_inserter(_merged), byOrder);
    _listed.swap(_merged);
    _sortedCount = _listed.size();
}

template <class Answer>
void VisibilitySystem::WalkListed(Answer answer) {
    // Handlers run after the walk, so nothing joins or leaves the list while it goes; the kept ones
    // move down in place, ahead of what is still to be read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _listed.size(); ++i) {
        PrefetchListed(i);
        MeshRenderer* renderer = _listed[i].renderer;
        if (!renderer) continue;  // freed since the last check
        if (renderer->isDestroyed()) {
            renderer->_listedBy = nullptr;  // goes at the end of the frame, heard of no more
            continue;
        }
        const bool visible = answer(*renderer);
        if (visible != renderer->_visible) _changed.push_back(renderer);
        if (!renderer->isActiveAndEnabled()) {
            renderer->_listedBy = nullptr;  // not visible now either: nothing to ask until switched on
            continue;
        }
        if (renderer->_listSlot != kept) renderer->_listSlot = static_cast<std::uint32_t>(kept);
        _listed[kept++] = _listed[i];
    }
    _listed.resize(kept);
    _sortedCount = kept;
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

Frustum::Side VisibilitySystem::JudgeAfresh(const Transform& t, const Frustum& frustum, std::uint64_t pass) {
    // The world matrix stretches no length by more than the product of the largest local scales up the
    // chain; a subtree inside or outside decides everything below it. The bound is made only where the
    // subtree is tested itself: below a decided one nothing asks for it, and a straddling parent made
    // its own in this check.
    const Transform* parent = t._parent;
    Frustum::Side side = parent ? Judge(*parent, frustum, pass) : Frustum::Side::Straddles;
    if (side == Frustum::Side::Straddles) {
        float scale = LargestScale(t);
        if (parent) scale *= parent->_viewScale;
        t._viewScale = scale;
        const float reach = Reach(t);
        if (reach >= 0.0f) side = frustum.Classify(Vector3(t.localToWorldMatrix()[3]), reach * scale);
    }
    t._viewStamp = pass << 2 | static_cast<std::uint64_t>(side);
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
    if (&scene != _listedScene) {
        ListAll(scene);
    } else {
        MergeJoined();
    }
    _changed.clear();
    _pass = 0;
    const Camera* camera = Camera::main();
    if (camera) {
        const float aspect =
            static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
        const Frustum& frustum = _frustum.emplace(camera->ProjectionMatrix(aspect) * camera->ViewMatrix());
        const std::uint64_t pass = ++passes;
        WalkListed([&](MeshRenderer& renderer) {
            if (!renderer.isActiveAndEnabled()) return false;
            renderer._inView = InView(renderer, frustum, pass);
            renderer._viewPass = pass;
            return renderer._inView;
        });
        _pass = pass;
        _scene = &scene;
        _transformChanges = scene.transformChanges();
    } else {
        WalkListed([](const MeshRenderer&) { return false; });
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
