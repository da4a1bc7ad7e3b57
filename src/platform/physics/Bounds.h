#pragma once
// An axis-aligned box in world space, as colliders report their extent.

#include <algorithm>

#include "platform/core/Math.h"

namespace platform {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& point) const {
        const Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    // The point itself when inside, else the nearest point of the box's surface.
    Vector3 ClosestPoint(const Vector3& point) const { return glm::clamp(point, min(), max()); }
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
        return Bounds((lo + hi) * 0.5f, hi - lo);
    }
};

}  // namespace platform
