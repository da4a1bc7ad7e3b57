/*
 * Describes the sphere in local space, with its radius in the vector's x.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

LocalShape SphereCollider::localShape() const {
    return {ShapeKind::Sphere, 1, center(), Vector3(_radius, 0.0f, 0.0f)};
}

}  // namespace platform
