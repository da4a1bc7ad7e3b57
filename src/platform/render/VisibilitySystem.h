#pragma once
// Tells components when their object's mesh comes into and goes out of the main camera's view: after
// LateUpdate, each mesh renderer whose bounding sphere enters the view sends OnBecameVisible to the
// components of its object that listen, and OnBecameInvisible when it leaves it (or is switched off).
// Listeners hear it even while disabled, so a component can switch itself off when unseen and on
// again when seen. Needs no GPU, so headless runs see the same as a rendered one.

#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjRef.h"

namespace platform {

class VisibilitySystem final : public EngineSystem {
public:
    static VisibilitySystem& Of(Engine& engine);

    void AfterLateUpdate() override;
    void BeforeSceneUnload() override { _visible.clear(); }

    // Whether the renderer counted as visible at the last check.
    bool IsVisible(const MeshRenderer& renderer) const;

private:
    std::vector<ObjRef<MeshRenderer>> _visible;
};

}  // namespace platform
