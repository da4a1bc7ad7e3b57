/*
 * Implements the scalar, vector, rotation and colour helpers that are not inline in the header.
 * Degenerate input such as a zero vector or equal endpoints is mostly caught before a division and
 * given a plain result, often the identity or zero. Rotations are built from an angle and a unit
 * axis, with AngleAxisRadians as the common last step for Euler, AngleAxis and FromToRotation.
 * Blending goes through a SlerpPath, made once and then sampled, and RotateTowards turns a limit
 * in degrees into a fraction of that path.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/PortableMath.h"

namespace platform::math {

// Also works with a above b: for 10, 0 and 7.5 it gives -2.5 / -10 = 0.25.
float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Returning target itself within the last step prevents overshoot and rounding drift. A negative
// maxDelta moves away from target.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// floor rather than truncation keeps negative t in range: for t = -1 and length 3, floor gives -1
// and the result is 2. The clamp catches rounding at the ends.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a period of twice the length: for t = 5 and length 3, Repeat gives 5 and the result is 3 -
// 2 = 1.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// The tolerance grows with the larger value, about 0.001 at 1000. The fixed term keeps it above
// zero, so two zeros pass the strict comparison.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
}
int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}
int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

Vector2 Normalize(const Vector2& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1e-5f ? v / length : Vector2(0.0f);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = Magnitude(delta);
    // The zero test comes first so that a negative step, which moves away from target, never
    // divides by zero.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = SqrMagnitude(v);
    return sqr > maxLength * maxLength ? v / std::sqrt(sqr) * maxLength : v;
}

// Dividing by the squared length lets the normal have any length; a zero normal leaves v
// unchanged.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqr = SqrMagnitude(planeNormal);
    if (sqr < kEpsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1 or -1, outside the arc cosine's domain.
    return Acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

// Positive when the cross product leans along axis: about kUp, kForward to kRight is 90 and the
// reverse is -90.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = Normalize(axis);
    if (n == kZero) return kIdentity;
    return AngleAxisRadians(degrees * kDeg2Rad, n);
}

Quaternion AngleAxisRadians(float radians, const Vector3& unitAxis) {
    const float half = radians * 0.5f;
    const float s = Sin(half);
    return {Cos(half), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s};
}

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}
Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

namespace {

// fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-6 rounds to 360 when added,
// hence the last test.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}

}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry * Rx * Rz; m[column][row] in GLM.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = Asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Away from the poles both arguments of each Atan2 carry the same positive factor cos x, which
    // cancels. Near a pole that factor vanishes and the angles can't be told apart.
    if (std::fabs(sinX) < 0.9999995f) {
        y = Atan2(m[2][0], m[2][2]);
        z = Atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis; give it all to y.
        y = Atan2(-m[0][2], m[0][0]);
        x = sinX > 0.0f ? kPi / 2.0f : -kPi / 2.0f;
    }
    return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalize(from);
    const Vector3 b = Normalize(to);
    if (a == kZero || b == kZero) return kIdentity;
    const float d = Clamp(Dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return kIdentity;
    // Opposite vectors have no usable cross product, so any perpendicular axis serves for the half
    // turn; kUp steps in when a lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Cross(kRight, a);
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(kUp, a);
        return AngleAxisRadians(kPi, Normalize(axis));
    }
    return AngleAxisRadians(Acos(d), Normalize(Cross(a, b)));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalize(forward);
    if (f == kZero) return kIdentity;
    // up is only a hint: right is made perpendicular to it and f, then newUp is rebuilt so the
    // three columns are at right angles.
    Vector3 right = Cross(up, f);
    if (SqrMagnitude(right) < 1e-10f) {
        // forward is parallel to up: the shortest turn from +z is as good as any.
        return FromToRotation(kForward, f);
    }
    right = Normalize(right);
    const Vector3 newUp = Cross(f, right);
    glm::mat3 m;
    m[0] = right;
    m[1] = newUp;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

SlerpPath MakeSlerpPath(const Quaternion& a, const Quaternion& b) {
    // The shorter way round; nearly equal rotations blend linearly, where the sine below vanishes.
    SlerpPath path;
    path.from = a;
    path.to = b;
    float cosine = glm::dot(a, b);
    // A quaternion and its negative are the same rotation; flipping one end avoids the long way
    // round.
    if (cosine < 0.0f) {
        path.to = -b;
        cosine = -cosine;
    }
    path.linear = cosine > 1.0f - std::numeric_limits<float>::epsilon();
    if (!path.linear) {
        path.angle = Acos(cosine);
        path.sine = Sin(path.angle);
    }
    return path;
}

Quaternion SlerpAlong(const SlerpPath& path, float t) {
    const Quaternion& a = path.from;
    const Quaternion& to = path.to;
    if (path.linear)
        return {LerpUnclamped(a.w, to.w, t), LerpUnclamped(a.x, to.x, t), LerpUnclamped(a.y, to.y, t),
                LerpUnclamped(a.z, to.z, t)};
    // At t = 0 the weights are 1 and 0, at t = 1 they are 0 and 1.
    return (Sin((1.0f - t) * path.angle) * a + Sin(t * path.angle) * to) / path.sine;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpAlong(MakeSlerpPath(a, b), t);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

// The dot product is the cosine of half the turn, hence the doubling; fabs treats q and -q alike.
// Turns under about 0.16 degrees read as exactly 0, which RotateTowards relies on before dividing.
float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : Acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::string ToString(const Vector3& v) {
    char buffer[96];
    // snprintf cuts text that would not fit in the buffer.
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

}  // namespace platform::math
