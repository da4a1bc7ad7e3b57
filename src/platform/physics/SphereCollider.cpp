#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

WorldShape SphereCollider::ShapeIn(const Matrix4x4& m) const {
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    Vector3 scale;
    Decompose(m, scale, shape.axes);
    shape.center = CenterIn(m, center());
    shape.radius = std::fabs(_radius) * std::max({scale.x, scale.y, scale.z});
    return shape;
}

}  // namespace platform
