#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

WorldShape CapsuleCollider::ShapeIn(const Matrix4x4& m) const {
    WorldShape shape;
    shape.kind = ShapeKind::Capsule;
    Vector3 scale;
    Vector3 axes[3];
    Decompose(m, scale, axes);
    const int along = std::clamp(_direction, 0, 2);
    const int across1 = (along + 1) % 3, across2 = (along + 2) % 3;
    shape.axes[0] = axes[along];
    shape.axes[1] = axes[across1];
    shape.axes[2] = axes[across2];
    shape.center = CenterIn(m, center());
    shape.radius = std::fabs(_radius) * std::max(scale[across1], scale[across2]);
    shape.halfSegment = std::max(0.0f, std::fabs(_height) * scale[along] * 0.5f - shape.radius);
    return shape;
}

}  // namespace platform
