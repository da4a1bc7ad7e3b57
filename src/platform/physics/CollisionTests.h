#pragma once
// Exact geometry on placed shapes: overlap of any two of sphere, capsule and oriented box, ray casts,
// containment, bounding boxes and the lowest point (for the ground plane).

#include "platform/physics/WorldShape.h"

namespace platform {

class CollisionTests {
public:
    // True when the two shapes touch or overlap.
    static bool Overlap(const WorldShape& a, const WorldShape& b);
    // The first point where the ray (unit direction) enters the shape within maxDistance. A ray that
    // starts inside the shape does not hit it.
    static bool Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                        float maxDistance, float& distance, Vector3& normal);
    static bool Contains(const WorldShape& shape, const Vector3& point);
    static Aabb Bounds(const WorldShape& shape);
    // How far the bounding box reaches from the shape's centre along each world axis:
    // Bounds is {center - reach, center + reach}.
    static Vector3 Reach(const WorldShape& shape);
    static float LowestPoint(const WorldShape& shape);
    // The shape grown (or shrunk, for a negative amount) by `amount` on every side.
    static WorldShape Grown(const WorldShape& shape, float amount);
    static bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius);

    // Squared distances used by the tests above.
    static float PointSegmentDistanceSquared(const Vector3& point, const Vector3& a, const Vector3& b);
    static float SegmentSegmentDistanceSquared(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                                               const Vector3& q2);
    static float PointBoxDistanceSquared(const Vector3& point, const WorldShape& box);
};

}  // namespace platform
