#include "platform/render/MeshRenderer.h"

#include "platform/render/Frustum.h"

namespace platform {

void MeshRenderer::RefreshBounds() const {
    const Transform& t = placement();
    const Matrix4x4& model = t.localToWorldMatrix();
    _bounds = {Vector3(model[3]), Frustum::WorldRadius(model, mesh)};
    _boundsVersion = t.worldVersion();
    _boundsMesh = mesh;
}

}  // namespace platform
