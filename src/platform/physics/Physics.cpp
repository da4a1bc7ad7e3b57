/*
 * Passes each static call on to the PhysicsWorld of the current engine, keeping no state of its
 * own.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace platform {

PhysicsWorld& Physics::World() {
    Engine& engine = Engine::Current();
    // Looked up on every call and never cached, so the world always belongs to the engine that is
    // current now.
    if (PhysicsWorld* world = engine.FindSystem<PhysicsWorld>()) return *world;
    return engine.AddSystem<PhysicsWorld>();
}

// The direction need not be unit length, as the world normalizes it. A zero direction or a
// negative maxDistance returns false and leaves hit unwritten.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit, bool includeTriggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, hit, includeTriggers);
}

// Triggers always count here; the other overload can leave them out.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask) {
    return World().Raycast(origin, direction, maxDistance, layerMask, hit, true);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                              bool includeTriggers) {
    return World().OverlapSphere(center, radius, layerMask, includeTriggers);
}

// A return equal to results.size() may mean that later-created colliders were left out.
std::size_t Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                           LayerMask layerMask, bool includeTriggers) {
    return World().OverlapSphereNonAlloc(center, radius, results, layerMask, includeTriggers);
}

Vector3 Physics::gravity() {
    return World().gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    World().SetGravity(gravity);
}

}  // namespace platform
