/*
 * Hands the collider's centre and size on as a box-kind local shape.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

LocalShape BoxCollider::localShape() const {
    return {ShapeKind::Box, 1, center(), _size};
}

}  // namespace platform
