#include "platform/render/MeshRenderer.h"

#include "platform/render/Frustum.h"
#include "platform/render/VisibilitySystem.h"

namespace platform {

MeshRenderer::~MeshRenderer() {
    VisibilitySystem::Forget(*this);
}

void MeshRenderer::OnEnable() {
    VisibilitySystem::Enabled(*this);
}

void MeshRenderer::RefreshBounds() const {
    // The radius follows the rotation and scale only: a renderer that was only carried along (the
    // scrolling road, a walking body's parts) keeps it.
    const Transform& t = placement();
    const Matrix4x4& model = t.localToWorldMatrix();
    _bounds.centre = Vector3(model[3]);
    if (t.linearVersion() != _radiusVersion || mesh != _boundsMesh) {
        _bounds.radius = Frustum::WorldRadius(model, mesh);
        _radiusVersion = t.linearVersion();
        _boundsMesh = mesh;
    }
    _boundsVersion = t.worldVersion();
}

}  // namespace platform
