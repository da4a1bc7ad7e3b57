#pragma once
// A collider's shape placed in the world: what the narrow phase, the queries and the ground test use.

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

enum class ShapeKind : std::uint8_t { Sphere, Capsule, Box };

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center{0.0f};  // sphere and box centre, middle of a capsule's core segment
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit axes; a capsule's segment runs along axes[0]
    Vector3 halfExtents{0.0f};                            // box
    float radius = 0.0f;                                  // sphere and capsule
    float halfSegment = 0.0f;                             // capsule: half the length of its core segment

    Vector3 segmentStart() const { return center - axes[0] * halfSegment; }
    Vector3 segmentEnd() const { return center + axes[0] * halfSegment; }
};

// An axis-aligned box in world space.
struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
};

}  // namespace platform
