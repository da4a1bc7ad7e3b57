/*
 * Packs the capsule's fields into a LocalShape, clamping the direction because it later indexes
 * three-element axes.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

LocalShape CapsuleCollider::localShape() const {
    return {ShapeKind::Capsule, static_cast<std::uint8_t>(std::clamp(_direction, 0, 2)), center(),
            Vector3(_radius, _height, 0.0f)};
}

}  // namespace platform
