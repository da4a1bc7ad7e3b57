/*
 * Moves dynamic bodies under gravity, drag and forces, and rests them on the plane y = 0. Forces
 * either change velocity at once or wait as pending accelerations; Integrate turns these into
 * velocity, then into movement, and ends with RestOnGround, which stops the fall, applies friction
 * and puts a slow body to sleep. Hierarchy changes only mark the cached collider list stale, and
 * OwnColliders refills it when it is next needed.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionTests.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

constexpr float kContactSlop = 1e-3f;       // this close to the ground counts as touching it
constexpr float kSleepSpeed = 0.02f;        // m/s
constexpr float kSleepTurnRate = 0.05f;     // rad/s
constexpr float kGroundTurnDamping = 4.0f;  // per second, while touching

float Length(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (_world) _world->Remove(*this);
}

// The search for the body above starts at the parent, so that it does not find this body itself.
void Rigidbody::OnEnable() {
    _ownColliders.reserve(4);  // the parts of a body rarely number more
    _collidersStale = true;
    // The colliders from here down are this body's now, no longer the one above's.
    if (const Transform* parent = transform().parent()) CollidersChangedAt(*parent);
    Physics::World().Add(*this);
}

void Rigidbody::OnDisable() {
    // Whether the body is going away or its object was switched off, the body above collects again.
    if (const Transform* parent = transform().parent()) CollidersChangedAt(*parent);
    if (_world) _world->Remove(*this);
}

// Searches upwards from `t` and only sets a flag, so many changes in a row cost one collection at
// the next OwnColliders call. Without a body above, nothing happens.
void Rigidbody::CollidersChangedAt(const Transform& t) {
    if (Rigidbody* body = t.gameObject().GetComponentInParent<Rigidbody>()) body->_collidersStale = true;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    _isKinematic = kinematic;
    _sleeping = false;
    if (_world) _world->BodyKindChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the divisions in AddForce and AddTorque finite when a mass of zero or less
    // is passed.
    _mass = std::max(mass, 1e-7f);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    _velocity = velocity;
    _sleeping = false;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    _angularVelocity = angularVelocity;
    _sleeping = false;
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
    transform().SetPosition(position);
    _sleeping = false;
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    transform().SetRotation(rotation);
    _sleeping = false;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Force and Acceleration wait for the next step and are scaled by its length; Impulse and
    // VelocityChange act at once and in full. With mass 2, a Force of 10 adds 5 * 0.02 = 0.1 m/s
    // over a step of 0.02 s, while an Impulse of 10 adds 5 m/s.
    switch (mode) {
        case ForceMode::Force:
            _pendingAcceleration += force / _mass;
            break;
        case ForceMode::Acceleration:
            _pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            _velocity += force / _mass;
            break;
        case ForceMode::VelocityChange:
            _velocity += force;
            break;
    }
    _sleeping = false;
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    const float inertia = InertiaAbout();
    switch (mode) {
        case ForceMode::Force:
            _pendingAngularAcceleration += torque / inertia;
            break;
        case ForceMode::Acceleration:
            _pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            _angularVelocity += torque / inertia;
            break;
        case ForceMode::VelocityChange:
            _angularVelocity += torque;
            break;
    }
    _sleeping = false;
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddForce(force, mode);
    AddTorque(math::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 body = worldCenterOfMass();
    const float distance = Length(body - position);
    if (radius > 0.0f && distance > radius) return;
    // With force 100 and radius 10, a body 4 away gets a push of 60. Distance is measured to the
    // real explosion point; only the direction uses the lowered one.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const Vector3 from = position - Vector3(0.0f, upwardsModifier, 0.0f);
    Vector3 direction = math::Normalize(body - from);
    if (direction == math::kZero) direction = math::kUp;
    AddForce(direction * (force * falloff), mode);
}

const std::vector<Collider*>& Rigidbody::OwnColliders() const {
    if (_collidersStale || !_world) {
        _ownColliders.clear();
        CollectColliders(gameObject(), _ownColliders);
        // Outside a world the flag stays set, so the first call after joining one collects afresh.
        _collidersStale = !_world;
    }
    return _ownColliders;
}

// The colliders of this object and below it, leaving out the parts under another body.
void Rigidbody::CollectColliders(const GameObject& object, std::vector<Collider*>& out) const {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (auto* collider = ComponentCast<Collider>(component.get());
            collider && collider->isActiveAndEnabled()) {
            out.push_back(collider);
        }
    }
    for (const Transform* child : object.transform().children()) {
        const GameObject& below = child->gameObject();
        if (!below.GetComponent<Rigidbody>()) CollectColliders(below, out);
    }
}

// A solid sphere as large as the body's colliders: enough for pushes off the centre.
float Rigidbody::InertiaAbout() const {
    // The starting value keeps the inertia above zero for a body without colliders.
    float radius = 0.1f;
    const Vector3 centre = worldCenterOfMass();
    for (Collider* collider : OwnColliders()) {
        const Bounds box = collider->bounds();
        // The larger offset on each axis leads to the box's farthest corner. A centred unit cube
        // gives sqrt(0.75) = 0.866, and with mass 1 an inertia of 0.4 * 0.75 = 0.3.
        radius =
            std::max(radius, Length(glm::max(glm::abs(box.min() - centre), glm::abs(box.max() - centre))));
    }
    return 0.4f * _mass * radius * radius;
}

void Rigidbody::Integrate(float step, const Vector3& gravity) {
    if (_isKinematic) return;
    if (_sleeping) {
        // Asleep on the ground: stays so unless something lifted it.
        RestOnGround(0.0f, gravity);
        if (_sleeping) return;
    }
    Transform& t = transform();
    _velocity += ((_useGravity ? gravity : math::kZero) + _pendingAcceleration) * step;
    // Dividing by 1 + drag * step slows the body without reversing it, however large the drag or
    // the step.
    _velocity *= 1.0f / (1.0f + _drag * step);
    _angularVelocity += _pendingAngularAcceleration * step;
    _angularVelocity *= 1.0f / (1.0f + _angularDrag * step);
    // Cleared once used, so a force acts for one step unless it is added again.
    _pendingAcceleration = math::kZero;
    _pendingAngularAcceleration = math::kZero;

    if (_velocity != math::kZero) t.SetPosition(t.position() + _velocity * step);
    const float turnRate = Length(_angularVelocity);
    if (turnRate > 0.0f) {
        const Quaternion turn = math::AngleAxisRadians(turnRate * step, _angularVelocity / turnRate);
        // With `turn` on the left the rotation is about the world axes. Normalising keeps rounding
        // errors from building up over many steps.
        t.SetRotation(math::Normalize(turn * t.rotation()));
    }
    RestOnGround(step, gravity);
}

void Rigidbody::RestOnGround(float step, const Vector3& gravity) {
    float lowest = std::numeric_limits<float>::infinity();
    for (Collider* collider : OwnColliders()) {
        lowest = std::min(lowest, CollisionTests::LowestPoint(collider->worldShape()));
    }
    Transform& t = transform();
    // Infinity is left when the body has no colliders; its own position then serves as the lowest
    // point.
    if (lowest == std::numeric_limits<float>::infinity()) lowest = t.position().y;
    if (lowest > kContactSlop) {
        _sleeping = false;
        return;
    }
    if (_sleeping) return;
    if (lowest < 0.0f) t.SetPosition(t.position() - Vector3(0.0f, lowest, 0.0f));
    // Only downward speed is removed, so an upward push can still lift the body off.
    if (_velocity.y < 0.0f) _velocity.y = 0.0f;
    // Sliding friction takes off a fixed amount of horizontal speed per second.
    const Vector3 horizontal(_velocity.x, 0.0f, _velocity.z);
    const float speed = Length(horizontal);
    if (speed > 0.0f) {
        // With gravity 9.81 and a step of 0.02 s this takes off 0.6 * 9.81 * 0.02 = 0.118 m/s. The
        // clamp at zero keeps friction from driving the body backwards.
        const float slower = std::max(0.0f, speed - kGroundFriction * std::fabs(gravity.y) * step);
        _velocity.x *= slower / speed;
        _velocity.z *= slower / speed;
    }
    _angularVelocity *= std::max(0.0f, 1.0f - kGroundTurnDamping * step);
    // Tested after the fall is stopped above: gravity adds about 0.2 m/s in a 0.02 s step, which
    // would otherwise keep a resting body awake.
    if (Length(_velocity) < kSleepSpeed && Length(_angularVelocity) < kSleepTurnRate) {
        _velocity = math::kZero;
        _angularVelocity = math::kZero;
        _sleeping = true;
    }
}

}  // namespace platform
