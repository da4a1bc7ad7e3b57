#pragma once
// The view volume of a camera as six inward-facing planes (left, right, bottom, top, near, far),
// for deciding what a camera can see.

#include <array>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    // Whether a sphere lies wholly outside the volume.
    bool Outside(const Vector3& centre, float radius) const;
    // Whether any part of a renderer's mesh (its bounding sphere at its world placement) may be seen.
    bool MaySee(const Matrix4x4& model, MeshKind mesh) const;

    // Radius of the sphere around the mesh's centre that holds the whole unit mesh.
    static float BoundingRadius(MeshKind mesh);

private:
    std::array<Vector4, 6> _planes;
};

}  // namespace platform
