#pragma once
// Tells components when their object's mesh comes into and goes out of the main camera's view: after
// LateUpdate, each mesh renderer whose bounding sphere enters the view sends OnBecameVisible to the
// components of its object that listen, and OnBecameInvisible when it leaves it (or is switched off).
// Listeners hear it even while disabled, so a component can switch itself off when unseen and on
// again when seen. Needs no GPU, so headless runs see the same as a rendered one. Each renderer keeps
// its own flag; a frame walks the renderer registry once and tells only the ones that changed, first
// those that went out of view, then those that came into it.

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
    static VisibilitySystem& Of(Engine& engine);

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

private:
    void Notify(MeshRenderer& renderer, bool visible);
    // The walks over every renderer are bound by memory: they ask for the lines of the renderer a few
    // places ahead while they work on this one.
    static constexpr int kLookAhead = 8;
    static void PrefetchForView(const MeshRenderer& renderer) {
        // The renderer's flags and mesh, then its transform from its own fields to its world matrix.
        __builtin_prefetch(&renderer.mesh);
        if (const char* t = reinterpret_cast<const char*>(renderer._placement)) {
            for (std::size_t at = sizeof(Component); at < sizeof(Transform); at += 64)
                __builtin_prefetch(t + at);
        }
    }
    friend struct SceneDrawList;

    std::vector<MeshRenderer*> _changed;  // this frame's changes, kept for their storage
    std::vector<Component*> _listeners;
    // The last check: its number (unique across scenes), the view it tested, and the scene's
    // placement count when it did.
    std::uint64_t _pass = 0;
    const Scene* _scene = nullptr;
    std::optional<Frustum> _frustum;
    std::uint64_t _transformChanges = 0;
};

}  // namespace platform
