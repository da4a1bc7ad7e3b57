#pragma once
// Where a ray met a collider.

#include "platform/core/Math.h"

namespace platform {

class Collider;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace platform
