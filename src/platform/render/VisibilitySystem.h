#pragma once
// Tells components when their object's mesh comes into and goes out of the main camera's view: after
// LateUpdate, each mesh renderer whose bounding sphere enters the view sends OnBecameVisible to the
// components of its object that listen, and OnBecameInvisible when it leaves it (or is switched off).
// Listeners hear it even while disabled, so a component can switch itself off when unseen and on
// again when seen. Needs no GPU, so headless runs see the same as a rendered one. Each renderer keeps
// its own flag; a frame walks the renderers once and tells only the ones that changed, first those
// that went out of view, then those that came into it.
// The walk goes over a list of the renderers that have something to be asked, not the whole registry:
// those switched on, and those still counted visible. A renderer switched off and out of view would
// answer "not visible" again and change nothing, so it leaves the list at a check and joins it again
// when it is switched on (MeshRenderer::OnEnable). The list keeps the registry's order, so the changes
// come in the order a walk of every renderer finds them. A pool's sleeping crowd costs nothing.
// A renderer is answered for its parent's whole subtree when that one test can tell: every transform
// keeps a reach around its origin that holds all the meshes below it whatever their rotations, so a
// sphere that lies wholly inside or outside the view decides all of them without making their world
// matrices; only renderers under a subtree that crosses the view's edge are tested one by one. The
// answers are the ones the renderers' own tests give.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjRef.h"

namespace platform {

class VisibilitySystem final : public EngineSystem {
public:
    // The engine's only one (made the first time it is asked for).
    static VisibilitySystem& Of(Engine& engine);
    ~VisibilitySystem() override;

    void AfterLateUpdate() override;

    // Whether the renderer counted as visible at the last check.
    bool IsVisible(const MeshRenderer& renderer) const { return renderer._visible; }

    // The current engine's visibility system when it watches this scene, else nullptr.
    static const VisibilitySystem* For(const Scene& scene);
    // The check whose frustum answers still hold for a view through `frustum` of `scene` (the same
    // volume, nothing moved since), or 0: a renderer whose _viewPass is that check may use _inView.
    std::uint64_t PassStillValid(const Scene& scene, const Frustum& frustum) const {
        return _pass != 0 && &scene == _scene && scene.transformChanges() == _transformChanges &&
                       _frustum && *_frustum == frustum
                   ? _pass
                   : 0;
    }

    // A renderer was switched on: it joins the list of the system watching its scene, if it left it.
    static void Enabled(MeshRenderer& renderer);
    // A renderer is going away: the list no longer holds it.
    static void Forget(MeshRenderer& renderer);

private:
    // A renderer in the walk's list, with its place in the registry's order (null once it is freed).
    struct Listed {
        std::uint64_t order;
        MeshRenderer* renderer;
    };
    // Lists every renderer of the scene that is switched on or counted visible (the first check).
    void ListAll(const Scene& scene);
    // Puts the renderers that joined since the last check into the list's order.
    void MergeJoined();
    // Walks the list in order: `answer` gives each renderer's new state; the changed ones are kept in
    // _changed and the ones that have nothing left to be asked leave the list.
    template <class Answer>
    void WalkListed(Answer answer);
    // The walk is bound by memory: it asks for the renderer three steps of kListStep places ahead, for
    // the transform of the one two steps ahead and for the parent of the one a step ahead, each found
    // through what was asked for a step before and has arrived by then. Only the lines a renderer
    // answered for its parent's subtree reads are asked for: more would fill the processor's queue of
    // misses and stall the walk on its own asking. Always inlined: the compiler takes a function that
    // only asks for memory for one without effects, and drops the call.
    static constexpr std::size_t kListStep = 8;
    [[gnu::always_inline]] void PrefetchListed(std::size_t index) const {
        const auto ahead = [&](std::size_t steps) {
            return index + steps * kListStep < _listed.size() ? _listed[index + steps * kListStep].renderer : nullptr;
        };
        if (const MeshRenderer* far = ahead(3)) {
            // From its flags and transform pointer to its view fields; the material and bounds after
            // them are read only for a renderer tested on its own.
            const char* r = reinterpret_cast<const char*>(far);
            const char* end = reinterpret_cast<const char*>(&far->_viewPass + 1);
            for (; r < end; r += 64)
                __builtin_prefetch(r);
            __builtin_prefetch(end - 1);
        }
        if (const MeshRenderer* middle = ahead(2)) __builtin_prefetch(&middle->transform()._parent);
        if (const MeshRenderer* near = ahead(1)) {
            const Transform& t = near->transform();
            if (const Transform* parent = t._parent) {
                __builtin_prefetch(&parent->_viewStamp);
                __builtin_prefetch(&parent->_localToWorld[3]);
            } else {
                // A root is tested on its own: its world placement (made again if it moved) and its
                // renderer's bounds.
                __builtin_prefetch(&t._dirty);
                __builtin_prefetch(&t._localPosition);
                __builtin_prefetch(&t._localToWorld[0]);
                __builtin_prefetch(&t._localToWorld[3]);
                __builtin_prefetch(&near->_bounds);
            }
        }
    }
    void Notify(MeshRenderer& renderer, bool visible);
    static bool InView(MeshRenderer& renderer, const Frustum& frustum, std::uint64_t pass);
    // Where the subtree of `t` lies against the view at check `pass`, judged once per check.
    // A subtree judged already in this check (a sibling's or a child's walk up got there first) is
    // answered here from its stamp, without a call.
    static Frustum::Side Judge(const Transform& t, const Frustum& frustum, std::uint64_t pass) {
        if (t._viewStamp >> 2 == pass) return static_cast<Frustum::Side>(t._viewStamp & 3u);
        return JudgeAfresh(t, frustum, pass);
    }
    static Frustum::Side JudgeAfresh(const Transform& t, const Frustum& frustum, std::uint64_t pass);
    // The transform's reach, worked out again first when it is stale.
    static constexpr std::size_t kManyChildren = 64;
    static float Reach(const Transform& t);
    friend struct SceneDrawList;

    std::vector<MeshRenderer*> _changed;  // this frame's changes, kept for their storage
    // The renderers to look at: in the registry's order up to _sortedCount, then the ones that joined
    // since the last check in the order they were switched on. _merged keeps storage for the merge.
    std::vector<Listed> _listed, _merged;
    std::size_t _sortedCount = 0;
    const Scene* _listedScene = nullptr;  // the scene the list is of (none before the first check)
    std::vector<Component*> _listeners;
    // The last check: its number (unique across scenes), the view it tested, and the scene's
    // placement count when it did.
    std::uint64_t _pass = 0;
    const Scene* _scene = nullptr;
    std::optional<Frustum> _frustum;
    std::uint64_t _transformChanges = 0;
};

}  // namespace platform
