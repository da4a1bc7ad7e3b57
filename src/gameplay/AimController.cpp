/*
 * Turns the aim pivot and casts a ray along its forward direction. The pivot's own transform is
 * the only state the two share, so a ray follows whatever the last rotation left.
 */
#include "gameplay/AimController.h"

#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"

void AimController::Rotate(const platform::Vector2& delta) {
    platform::Transform& pivot = transform();
    const platform::Vector3 centre = pivot.position();
    pivot.RotateAround(centre, platform::math::kUp, delta.x);
    pivot.RotateAround(centre, platform::math::kRight, -delta.y);
    const platform::Vector3 euler = pivot.localEulerAngles();
    // Brings the pitch into -180 to 180 and flips its sign: 350 becomes -10, an elevation of 10.
    // Unwrapped, it would read as -350 and clamp to minAngle.
    float elevation = -(euler.x > 180.0f ? euler.x - 360.0f : euler.x);
    if (elevation < minAngle)
        elevation = minAngle;
    else if (elevation > maxAngle)
        elevation = maxAngle;
    pivot.SetLocalEulerAngles({-elevation, euler.y, 0.0f});
}

platform::Vector3 AimController::Raycast() const {
    const platform::Transform& pivot = transform();
    const platform::Vector3 origin = pivot.position();
    const platform::Vector3 direction = pivot.forward();
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(origin, direction, maxDistance, layerMask, hit)) return hit.point;
    return origin + direction * maxDistance;
}
