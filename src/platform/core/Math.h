#pragma once
// Value types and maths on GLM (32-bit floats) with the engine's conventions: x right (across the road),
// y up, z forward (the hero faces +z); left-handed. Euler angles are degrees applied z, then x, then y
// (q = qY * qX * qZ) and read back each in [0, 360). LookRotation puts +z on forward.
// Every sine, cosine and arc here is PortableMath's, so rotations come out the same in every build.

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/core/PortableMath.h"

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1.401298e-45f;  // the smallest positive float

inline constexpr Vector3 kZero{0, 0, 0};
inline constexpr Vector3 kOne{1, 1, 1};
inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kLeft{-1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kDown{0, -1, 0};
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kBack{0, 0, -1};
inline const Quaternion kIdentity{1, 0, 0, 0};

// The small helpers are defined here, so the hot loops that call them inline them. Every build rounds
// each multiply and add on its own (no fused multiply-adds), so inlined they give the same bits.

// Scalars
inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
inline int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Lerp(float a, float b, float t) {  // t clamped to [0, 1]
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value);  // 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
inline float Sign(float value) {  // 1 for 0 and above, -1 below
    return value >= 0.0f ? 1.0f : -1.0f;
}
bool Approximately(float a, float b);
int FloorToInt(float value);
int CeilToInt(float value);
int RoundToInt(float value);  // halves to even

// Vectors
inline float Magnitude(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
inline float SqrMagnitude(const Vector3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
inline Vector3 Normalize(const Vector3& v) {  // (0, 0, 0) for a length of 1e-5 or less
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : kZero;
}
Vector2 Normalize(const Vector2& v);
inline float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {  // t clamped to [0, 1]
    return a + (b - a) * Clamp01(t);
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
inline Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}
float Angle(const Vector3& from, const Vector3& to);  // degrees in [0, 180]
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// Rotations
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);  // each in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion AngleAxisRadians(float radians, const Vector3& unitAxis);  // the axis already of length 1
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Inverse and Normalize (below) are inline: a transform's placement calls them for every bone, every
// frame, and the call would cost more than the sums.
inline Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to [0, 1]
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// A slerp between two fixed rotations with what does not depend on t worked out once: SlerpAlong gives
// exactly what SlerpUnclamped(a, b, t) gives, for the cost of two sines.
struct SlerpPath {
    Quaternion from{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion to{1.0f, 0.0f, 0.0f, 0.0f};  // b, or -b the shorter way round
    float angle = 0.0f;
    float sine = 0.0f;    // of angle
    bool linear = true;   // nearly equal rotations blend linearly
};
SlerpPath MakeSlerpPath(const Quaternion& a, const Quaternion& b);
Quaternion SlerpAlong(const SlerpPath& path, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees in [0, 180]
inline Quaternion Normalize(const Quaternion& q) {
    return glm::normalize(q);
}

Color Lerp(const Color& a, const Color& b, float t);  // t clamped to [0, 1]

std::string ToString(const Vector3& v);

}  // namespace math
}  // namespace platform
