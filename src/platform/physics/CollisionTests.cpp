/*
 * Answers overlap, containment and ray questions for spheres, capsules and boxes already placed in
 * the world. Overlap orders the two shapes by kind and picks one test per combination; a capsule
 * is treated as a segment with a radius, and box tests first move the other shape into the box's
 * own axes. Distances are compared squared, which avoids roots. Raycast first rules out an origin
 * inside the shape, and the ray helpers count on that and on a direction of unit length. The
 * functions keep no state.
 */
#include "platform/physics/CollisionTests.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {
namespace {

float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float LengthSquared(const Vector3& v) {
    return Dot(v, v);
}

// Dot products with the axes give coordinates along them. Distances carry over unchanged only if
// the axes are unit length and at right angles.
Vector3 ToBoxSpace(const Vector3& point, const WorldShape& box) {
    const Vector3 d = point - box.center;
    return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}

float LocalBoxDistanceSquared(const Vector3& local, const Vector3& half) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Only the part beyond a face counts, so a point inside gives 0. With half extents of 1,
        // the point (2, 3, 0.5) gives 1 + 4 + 0 = 5.
        const float excess = std::fabs(local[i]) - half[i];
        if (excess > 0.0f) sum += excess * excess;
    }
    return sum;
}

// Does the segment a-b (box space) pass through the box?
bool LocalSegmentHitsBox(const Vector3& a, const Vector3& b, const Vector3& half) {
    // Clips the segment's 0..1 range against the two faces on each axis; the box is hit if some
    // range remains. With half extents of 1, going from x = -3 to x = 1 enters at (-1 + 3) / 4 =
    // 0.5 and leaves at 1. An axis with almost no movement is checked by position, since dividing
    // by it would be meaningless.
    const Vector3 d = b - a;
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(a[i]) > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - a[i]) / d[i];
        float t2 = (half[i] - a[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    return true;
}

// Separating-axis test: two boxes are apart exactly when their projections are apart on one of 15
// axes, namely three face normals of each and nine edge cross products. One gap is enough to
// return false. The matrix r holds b's axes as seen from a.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    constexpr float kParallel = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(a.axes[i], b.axes[j]);
            // Nearly parallel edges have a cross product near zero, leaving both sides of the edge
            // test near zero too. This small padding keeps rounding noise there from passing for a
            // gap, at the cost of making boxes very slightly larger.
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Dot(d, a.axes[0]), Dot(d, a.axes[1]), Dot(d, a.axes[2])};
    const Vector3& ha = a.halfExtents;
    const Vector3& hb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float rb = hb.x * absR[i][0] + hb.y * absR[i][1] + hb.z * absR[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha.x * absR[0][j] + ha.y * absR[1][j] + ha.z * absR[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + hb[j]) return false;
    }
    // The nine edge-edge axes a_i x b_j.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            // The cross product needs no normalising, because distance and both radii scale with
            // its length alike.
            const float distance = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (distance > ra + rb) return false;
        }
    }
    return true;
}

bool CapsuleBox(const WorldShape& capsule, const WorldShape& box) {
    const Vector3 a = ToBoxSpace(capsule.segmentStart(), box);
    const Vector3 b = ToBoxSpace(capsule.segmentEnd(), box);
    const float r2 = capsule.radius * capsule.radius;
    // Cheap answers first: separated along a box axis, or an end cap already touching.
    for (int i = 0; i < 3; ++i) {
        const float limit = box.halfExtents[i] + capsule.radius;
        if (std::min(a[i], b[i]) > limit || std::max(a[i], b[i]) < -limit) return false;
    }
    if (LocalBoxDistanceSquared(a, box.halfExtents) <= r2 ||
        LocalBoxDistanceSquared(b, box.halfExtents) <= r2) {
        return true;
    }
    if (LocalSegmentHitsBox(a, b, box.halfExtents)) return true;
    // The distance from a point moving along the segment to the box is convex: a golden-section
    // search finds its minimum.
    constexpr float kInvPhi = 0.6180339887f;
    // The probes start at 0.382 and 0.618. If the first is nearer, the minimum lies in 0..0.618,
    // the old 0.382 becomes the upper probe and only 0.236 is new, so each round costs one
    // distance. Forty rounds shrink the range by about 4e-9, and any probe within the radius ends
    // the search early.
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    const Vector3 d = b - a;
    float f1 = LocalBoxDistanceSquared(a + d * x1, box.halfExtents);
    float f2 = LocalBoxDistanceSquared(a + d * x2, box.halfExtents);
    for (int iteration = 0; iteration < 40; ++iteration) {
        if (std::min(f1, f2) <= r2) return true;
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = LocalBoxDistanceSquared(a + d * x1, box.halfExtents);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = LocalBoxDistanceSquared(a + d * x2, box.halfExtents);
        }
    }
    return std::min(f1, f2) <= r2;
}

bool RaySphere(const Vector3& center, float radius, const Vector3& origin, const Vector3& direction, float& t,
               Vector3& normal) {
    const Vector3 m = origin - center;
    // With a unit direction the quadratic's leading term is 1 and drops out. From (-3, 0, 0) along
    // +x towards a unit sphere at the origin, b = -3 and c = 8, so t = 3 - 1 = 2. Positive b and c
    // mean the ray starts outside and heads away.
    const float b = Dot(m, direction);
    const float c = Dot(m, m) - radius * radius;
    if (c > 0.0f && b > 0.0f) return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(discriminant));
    normal = radius > 0.0f ? (origin + direction * t - center) / radius : -direction;
    return true;
}

bool RayCylinder(const WorldShape& capsule, const Vector3& origin, const Vector3& direction, float& t,
                 Vector3& normal) {
    const Vector3 axis = capsule.axes[0];
    const Vector3 start = capsule.segmentStart();
    const Vector3 w = origin - start;
    // Removing the part along the axis turns the cylinder into a circle in the plane across it.
    // The remaining direction is no longer unit length, hence the division by a below.
    const Vector3 dPerp = direction - axis * Dot(direction, axis);
    const Vector3 wPerp = w - axis * Dot(w, axis);
    const float a = Dot(dPerp, dPerp);
    if (a < 1e-12f) return false;  // along the axis: only the caps can be hit
    const float b = Dot(wPerp, dPerp);
    const float c = Dot(wPerp, wPerp) - capsule.radius * capsule.radius;
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f) return false;
    t = (-b - std::sqrt(discriminant)) / a;
    if (t < 0.0f) return false;
    const float along = Dot(w + direction * t, axis);
    // Hits beyond the segment's ends belong to the caps, which Raycast tests separately. This
    // needs axes[0] to point from segmentStart() to segmentEnd().
    if (along < 0.0f || along > 2.0f * capsule.halfSegment) return false;
    const Vector3 radial = wPerp + dPerp * t;
    const float length = std::sqrt(Dot(radial, radial));
    normal = length > 0.0f ? radial / length : -direction;
    return true;
}

bool RayBox(const WorldShape& box, const Vector3& origin, const Vector3& direction, float& t,
            Vector3& normal) {
    const Vector3 o = ToBoxSpace(origin, box);
    const Vector3 d{Dot(direction, box.axes[0]), Dot(direction, box.axes[1]), Dot(direction, box.axes[2])};
    // Same clipping as LocalSegmentHitsBox, but over the whole line, so that a box behind the
    // origin shows up as a negative entry.
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h) return false;
            continue;
        }
        float t1 = (-h - o[i]) / d[i];
        float t2 = (h - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
            // A ray moving in the positive direction enters through the negative face, so the
            // normal points against the movement.
            enterSign = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (enterAxis < 0 || enter < 0.0f) return false;
    t = enter;
    normal = box.axes[enterAxis] * enterSign;
    return true;
}

}  // namespace

float CollisionTests::PointSegmentDistanceSquared(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float length2 = Dot(ab, ab);
    // A zero-length segment uses its start. From (0, 0, 0) to (4, 0, 0), the point (6, 1, 0)
    // projects to 24 / 16 = 1.5, is clamped to 1 and gives 4 + 1 = 5.
    float s = length2 > 0.0f ? Dot(point - a, ab) / length2 : 0.0f;
    s = std::clamp(s, 0.0f, 1.0f);
    return LengthSquared(point - (a + ab * s));
}

float CollisionTests::SegmentSegmentDistanceSquared(const Vector3& p1, const Vector3& q1, const Vector3& p2,
                                                    const Vector3& q2) {
    constexpr float kTiny = 1e-12f;
    // Finds the nearest points of the two infinite lines, then clamps them to the segments.
    // Segments of almost no length are handled as points first, because a and e are divisors.
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) return Dot(r, r);
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            const float denominator = a * e - b * b;
            // Parallel lines have no single nearest pair, so s starts at 0 and the clamping of t
            // corrects it. For x ranges 0..2 and 3..5 one unit apart in y, t becomes -1.5, is
            // clamped to 0, and s is solved again as 6 / 4, clamped to 1; the squared distance is
            // 2.
            s = denominator > kTiny * a * e ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return LengthSquared((p1 + d1 * s) - (p2 + d2 * t));
}

float CollisionTests::PointBoxDistanceSquared(const Vector3& point, const WorldShape& box) {
    return LocalBoxDistanceSquared(ToBoxSpace(point, box), box.halfExtents);
}

bool CollisionTests::Overlap(const WorldShape& a, const WorldShape& b) {
    // Swapping halves the combinations to handle. The cases below need ShapeKind to rank sphere,
    // capsule, box in that order; adding or reordering kinds means revisiting them.
    if (a.kind > b.kind) return Overlap(b, a);
    const float reach = a.radius + b.radius;
    switch (a.kind) {
        case ShapeKind::Sphere:
            switch (b.kind) {
                case ShapeKind::Sphere:
                    return LengthSquared(a.center - b.center) <= reach * reach;
                case ShapeKind::Capsule:
                    return PointSegmentDistanceSquared(a.center, b.segmentStart(), b.segmentEnd()) <=
                           reach * reach;
                case ShapeKind::Box:
                    return PointBoxDistanceSquared(a.center, b) <= a.radius * a.radius;
            }
            break;
        case ShapeKind::Capsule:
            if (b.kind == ShapeKind::Capsule) {
                return SegmentSegmentDistanceSquared(a.segmentStart(), a.segmentEnd(), b.segmentStart(),
                                                     b.segmentEnd()) <= reach * reach;
            }
            return CapsuleBox(a, b);
        case ShapeKind::Box:
            return BoxBox(a, b);
    }
    return false;
}

bool CollisionTests::Raycast(const WorldShape& shape, const Vector3& origin, const Vector3& direction,
                             float maxDistance, float& distance, Vector3& normal) {
    // A ray that starts inside doesn't hit. The outputs are written only on a hit, so callers must
    // check the result before reading them.
    if (Contains(shape, origin)) return false;
    float t = 0.0f;
    Vector3 n{0.0f};
    bool hit = false;
    switch (shape.kind) {
        case ShapeKind::Sphere:
            hit = RaySphere(shape.center, shape.radius, origin, direction, t, n);
            break;
        case ShapeKind::Box:
            hit = RayBox(shape, origin, direction, t, n);
            break;
        case ShapeKind::Capsule: {
            float best = std::numeric_limits<float>::infinity();
            float candidate = 0.0f;
            Vector3 candidateNormal{0.0f};
            if (RayCylinder(shape, origin, direction, candidate, candidateNormal) && candidate < best) {
                best = candidate;
                n = candidateNormal;
            }
            // Whole spheres can stand in for the half-round caps: their inner halves lie within
            // the capsule, so a ray from outside meets the true surface first and the smallest
            // distance wins.
            for (const Vector3& end : {shape.segmentStart(), shape.segmentEnd()}) {
                if (RaySphere(end, shape.radius, origin, direction, candidate, candidateNormal) &&
                    candidate < best) {
                    best = candidate;
                    n = candidateNormal;
                }
            }
            hit = best < std::numeric_limits<float>::infinity();
            t = best;
            break;
        }
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

// Strict comparisons leave the surface outside, unlike Overlap, where touching counts. A shape
// with no radius or a flat box therefore contains nothing.
bool CollisionTests::Contains(const WorldShape& shape, const Vector3& point) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return LengthSquared(point - shape.center) < shape.radius * shape.radius;
        case ShapeKind::Capsule:
            return PointSegmentDistanceSquared(point, shape.segmentStart(), shape.segmentEnd()) <
                   shape.radius * shape.radius;
        case ShapeKind::Box: {
            const Vector3 local = ToBoxSpace(point, shape);
            return std::fabs(local.x) < shape.halfExtents.x && std::fabs(local.y) < shape.halfExtents.y &&
                   std::fabs(local.z) < shape.halfExtents.z;
        }
    }
    return false;
}

// Half the size of the world box around the shape, found by summing how far each axis extends in
// x, y and z. LocalShape::ReachIn promises identical bits, so a change to the capsule or sphere
// sum here must be matched there.
Vector3 CollisionTests::Reach(const WorldShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return Vector3(shape.radius);
        case ShapeKind::Capsule:
            return glm::abs(shape.axes[0]) * shape.halfSegment + Vector3(shape.radius);
        case ShapeKind::Box: {
            const Vector3& h = shape.halfExtents;
            return glm::abs(shape.axes[0]) * h.x + glm::abs(shape.axes[1]) * h.y +
                   glm::abs(shape.axes[2]) * h.z;
        }
    }
    return Vector3(0.0f);
}

Aabb CollisionTests::Bounds(const WorldShape& shape) {
    if (shape.kind != ShapeKind::Sphere && shape.kind != ShapeKind::Capsule && shape.kind != ShapeKind::Box)
        return {};
    const Vector3 reach = Reach(shape);
    return {shape.center - reach, shape.center + reach};
}

// The y part of Reach alone, taken down from the centre.
float CollisionTests::LowestPoint(const WorldShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return shape.center.y - shape.radius;
        case ShapeKind::Capsule:
            return shape.center.y - std::fabs(shape.axes[0].y) * shape.halfSegment - shape.radius;
        case ShapeKind::Box: {
            const Vector3& h = shape.halfExtents;
            return shape.center.y - std::fabs(shape.axes[0].y) * h.x - std::fabs(shape.axes[1].y) * h.y -
                   std::fabs(shape.axes[2].y) * h.z;
        }
    }
    return shape.center.y;
}

// A negative amount shrinks the shape, stopping at zero: radius 0.5 with -0.8 gives 0. A box moves
// its faces and keeps sharp corners, so its corners move further than the amount; a capsule keeps
// its segment and so also lengthens at both ends.
WorldShape CollisionTests::Grown(const WorldShape& shape, float amount) {
    WorldShape grown = shape;
    if (shape.kind == ShapeKind::Box) {
        grown.halfExtents = glm::max(shape.halfExtents + Vector3(amount), Vector3(0.0f));
    } else {
        grown.radius = std::max(shape.radius + amount, 0.0f);
    }
    return grown;
}

// The sphere branches of Overlap read only centre and radius, so the other fields can keep their
// defaults.
bool CollisionTests::OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius) {
    WorldShape sphere;
    sphere.kind = ShapeKind::Sphere;
    sphere.center = center;
    sphere.radius = radius;
    return Overlap(sphere, shape);
}

}  // namespace platform
