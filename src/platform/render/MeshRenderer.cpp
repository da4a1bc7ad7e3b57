#include "platform/render/MeshRenderer.h"

#include "platform/render/Frustum.h"
#include "platform/scene/Transform.h"

namespace platform {

const MeshRenderer::Bounds& MeshRenderer::worldBounds() const {
    const Transform& t = transform();
    const std::uint32_t version = t.worldVersion();
    if (version != _boundsVersion || mesh != _boundsMesh) {
        const Matrix4x4& model = t.localToWorldMatrix();
        _bounds = {Vector3(model[3]), Frustum::WorldRadius(model, mesh)};
        _boundsVersion = version;
        _boundsMesh = mesh;
    }
    return _bounds;
}

}  // namespace platform
