#pragma once
// The view volume of a camera as six inward-facing planes (left, right, bottom, top, near, far),
// for deciding what a camera can see.

#include <array>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection);

    // Whether a sphere lies wholly outside the volume.
    bool Outside(const Vector3& centre, float radius) const;
    // Where a sphere lies, with room to spare for rounding: any sphere inside it is then answered by
    // Outside as the whole is (Inside: none is outside; Outside: every one is), whatever errors the
    // making of the smaller spheres' centres and radii in floats brought. Straddles when it may cross a
    // plane, or cannot be told (not a number).
    enum class Side : std::uint8_t { Straddles, Inside, Outside };
    Side Classify(const Vector3& centre, float radius) const;
    // Whether any part of a renderer's mesh (its bounding sphere at its world placement) may be seen.
    bool MaySee(const Matrix4x4& model, MeshKind mesh) const;
    // The same through the renderer's kept world bounds.
    bool MaySee(const MeshRenderer& renderer) const {
        const MeshRenderer::Bounds& bounds = renderer.worldBounds();
        return !Outside(bounds.centre, bounds.radius);
    }
    // Whether two frusta are the same volume (made from the same matrix).
    bool operator==(const Frustum& other) const { return _planes == other._planes; }

    // Radius of the sphere around the mesh's centre that holds the whole unit mesh.
    static float BoundingRadius(MeshKind mesh);
    // The radius of that sphere at a world placement (scaled by the placement's largest axis).
    static float WorldRadius(const Matrix4x4& model, MeshKind mesh);

private:
    std::array<Vector4, 6> _planes;
};

}  // namespace platform
