#include "platform/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace platform {

Frustum::Frustum(const Matrix4x4& viewProjection) {
    const Matrix4x4 m = glm::transpose(viewProjection);  // rows of the matrix
    _planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vector4& p : _planes)
        p /= glm::length(Vector3(p));
}

bool Frustum::Outside(const Vector3& centre, float radius) const {
    for (const Vector4& p : _planes) {
        if (glm::dot(Vector3(p), centre) + p.w < -radius) return true;
    }
    return false;
}

Frustum::Side Frustum::Classify(const Vector3& centre, float radius) const {
    // Rounding in the sums that place a sphere and measure it against a plane stays far below a
    // ten-thousandth of the lengths involved; the room left is that share of them, and a millimetre.
    const float size = std::max({std::fabs(centre.x), std::fabs(centre.y), std::fabs(centre.z)}) + radius;
    bool inside = true;
    for (const Vector4& p : _planes) {
        const float room = radius + 1e-4f * (size + std::fabs(p.w)) + 1e-3f;
        const float distance = glm::dot(Vector3(p), centre) + p.w;
        if (distance < -room) return Side::Outside;
        if (!(distance >= room)) inside = false;
    }
    return inside ? Side::Inside : Side::Straddles;
}

bool Frustum::MaySee(const Matrix4x4& model, MeshKind mesh) const {
    return !Outside(Vector3(model[3]), WorldRadius(model, mesh));
}

float Frustum::WorldRadius(const Matrix4x4& model, MeshKind mesh) {
    // The largest column length is the root of the largest squared one: one root instead of three.
    const auto squared = [&model](int i) { return glm::dot(Vector3(model[i]), Vector3(model[i])); };
    return BoundingRadius(mesh) * std::sqrt(std::max({squared(0), squared(1), squared(2)}));
}

float Frustum::BoundingRadius(MeshKind mesh) {
    switch (mesh) {
        case MeshKind::Box:
            return 0.8661f;  // half the diagonal of the unit cube
        case MeshKind::Sphere:
            return 0.5f;
        case MeshKind::Capsule:
            return 1.0f;
        case MeshKind::Cylinder:
            return 1.1181f;  // sqrt(1 + 0.25)
        case MeshKind::Cone:
            return 0.7072f;
        case MeshKind::Plane:
            return 7.0711f;
        case MeshKind::Quad:
            return 0.7072f;
        case MeshKind::Wedge:
            return 0.8661f;  // inside the unit cube
        case MeshKind::Rock:
            return 0.6f;  // corners pushed out by at most a fifth of the radius 0.5
    }
    return 1.0f;
}

}  // namespace platform
