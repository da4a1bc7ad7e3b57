#include "platform/physics/BoxCollider.h"

namespace platform {

WorldShape BoxCollider::ShapeIn(const Matrix4x4& m) const {
    WorldShape shape;
    shape.kind = ShapeKind::Box;
    Vector3 scale;
    Decompose(m, scale, shape.axes);
    shape.center = CenterIn(m, center());
    shape.halfExtents = glm::abs(_size) * scale * 0.5f;
    return shape;
}

}  // namespace platform
