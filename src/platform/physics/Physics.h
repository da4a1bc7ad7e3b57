#pragma once
// The game's way into the physics world of the running engine: ray casts, sphere queries and gravity.
// The world is created on first use when the engine has none.

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class PhysicsWorld;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static PhysicsWorld& World();

    // The first collider on the ray within maxDistance whose layer is in the mask. A ray that starts
    // inside a collider does not hit that collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                        LayerMask layerMask, RaycastHit& hit, bool includeTriggers = true);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask layerMask = LayerMask::Everything());
    // Every collider touching the sphere whose layer is in the mask, in the order they were created.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask layerMask = LayerMask::Everything(),
                                                bool includeTriggers = true);
    // The same into the caller's storage, for paths that run every frame: the first results.size()
    // of those colliders, in the same order. Returns how many were written.
    static std::size_t OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                             LayerMask layerMask = LayerMask::Everything(),
                                             bool includeTriggers = true);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace platform
