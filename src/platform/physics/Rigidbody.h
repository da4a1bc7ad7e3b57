#pragma once
// A rigid body. A kinematic body follows its transform; a dynamic one is moved by the physics step:
// gravity, drag and forces change its velocity, and it rests on the road's ground plane (y = 0) with
// friction. The colliders on its object and below it (up to another body) belong to it.

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"

namespace platform {

class Collider;
class GameObject;
class PhysicsWorld;

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }
    float mass() const { return _mass; }
    void SetMass(float mass);
    float drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag < 0.0f ? 0.0f : drag; }
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag < 0.0f ? 0.0f : drag; }

    const Vector3& velocity() const { return _velocity; }
    void SetVelocity(const Vector3& velocity);
    // Radians per second about the world axes.
    const Vector3& angularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vector3& angularVelocity);

    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void MovePosition(const Vector3& position) { SetPosition(position); }
    void MoveRotation(const Quaternion& rotation) { SetRotation(rotation); }
    Vector3 worldCenterOfMass() const { return position(); }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `position` that fades to nothing at `radius` (0: no fading); an upwards
    // modifier moves the blast's centre that far below the explosion, lifting the body.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // True while a dynamic body lies still on the ground.
    bool IsSleeping() const { return _sleeping; }
    void WakeUp() { _sleeping = false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDescendantsMoved() override { _collidersStale = true; }

    // The colliders that belong to the body at or under `t` changed (one was enabled, disabled, added or
    // removed there): the body they belong to collects its list again when it next needs it.
    static void CollidersChangedAt(const Transform& t);

    // One physics step of a dynamic body (called by the world).
    void Integrate(float step, const Vector3& gravity);

    template <class V>
    void Fields(V& v) {
        v("_mass", _mass);
        v("_drag", _drag);
        v("_angularDrag", _angularDrag);
        v("_useGravity", _useGravity);
        v("_isKinematic", _isKinematic);
    }

    static constexpr float kGroundFriction = 0.6f;

private:
    friend class PhysicsWorld;
    // Kept between steps while the body is in a world, which hears of every change to it (see
    // CollidersChangedAt and OnDescendantsMoved); collected afresh on every call otherwise.
    const std::vector<Collider*>& OwnColliders() const;
    void CollectColliders(const GameObject& object, std::vector<Collider*>& out) const;
    float InertiaAbout() const;
    void RestOnGround(float step, const Vector3& gravity);

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _sleeping = false;
    Vector3 _velocity{0.0f};
    Vector3 _angularVelocity{0.0f};
    Vector3 _pendingAcceleration{0.0f};         // from forces, for the next step
    Vector3 _pendingAngularAcceleration{0.0f};  // from torques, for the next step
    PhysicsWorld* _world = nullptr;
    std::size_t _worldIndex = 0;
    bool _moving = false;  // listed by the world as a dynamic body
    std::size_t _movingIndex = 0;
    mutable std::vector<Collider*> _ownColliders;
    mutable bool _collidersStale = true;
};

}  // namespace platform
