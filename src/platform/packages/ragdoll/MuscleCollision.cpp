/*
 * Moves one ragdoll muscle and keeps its pin. A muscle without a controller steers itself in
 * FixedUpdate: Pin pulls the body towards its target by the share Hold derives from the pin
 * weight, then the weight grows back. With a controller that stepping is the controller's, and
 * hits, target changes and destruction are reported to it. Awake supplies the rigid body when none
 * is authored, and the rest pose used when there is no target.
 */
#include "platform/packages/ragdoll/MuscleCollision.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/ragdoll/RagdollController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

void MuscleCollision::Awake() {
    if (!_rigidbody) _rigidbody = GetComponent<Rigidbody>();
    if (!_rigidbody) Log::Error("[MuscleCollision] There is no Rigidbody on " + gameObject().name(), this);
    CaptureRestPose();
}

void MuscleCollision::Hit(float unpin, const Vector3& force, const Vector3& position) {
    // Told first, because a held muscle's body is kinematic and the controller makes it dynamic
    // again before the impulse below is applied; a frozen ragdoll goes limp here.
    if (RagdollController* ragdoll = controller()) ragdoll->OnMuscleHit(*this);
    SetPinWeight(_pinWeight - unpin * _unpinScale);
    if (Rigidbody* body = rigidbody()) body->AddForceAtPosition(force, position, ForceMode::Impulse);
}

void MuscleCollision::SetPinWeight(float weight) {
    _pinWeight = math::Clamp01(weight);
}

void MuscleCollision::SetPinned(bool pinned) {
    _pinned = pinned;
    // Pinning again doesn't restore the weight: it regrows from 0 unless the caller sets it, as
    // Resurrect does.
    if (!pinned) _pinWeight = 0.0f;
}

void MuscleCollision::SetBallLimits(const Vector3& twistAxis, float swingDegrees, float twistDegrees) {
    _joint = MuscleJoint::Ball;
    _twistAxis = twistAxis;
    _swingLimit = swingDegrees;
    _twistLimit = twistDegrees;
}

void MuscleCollision::SetHingeLimits(const Vector3& hingeAxis, float minDegrees, float maxDegrees) {
    _joint = MuscleJoint::Hinge;
    _hingeAxis = hingeAxis;
    _hingeMin = minDegrees;
    _hingeMax = maxDegrees;
}

const Vector3& MuscleCollision::TargetLocalPosition() const {
    const Transform* target = _target.get();
    return target ? target->localPosition() : _restLocalPosition;
}

const Quaternion& MuscleCollision::TargetLocalRotation() const {
    const Transform* target = _target.get();
    return target ? target->localRotation() : _restLocalRotation;
}

void MuscleCollision::SetTarget(Transform* target) {
    _target = target;
    // The controller keeps its own copy of the target for LateUpdate, which would go on following
    // the old bone without this.
    if (RagdollController* ragdoll = controller()) ragdoll->OnTargetChanged(*this);
}

void MuscleCollision::OnDestroy() {
    if (RagdollController* ragdoll = controller()) ragdoll->OnMuscleDestroyed(*this);
}

void MuscleCollision::CaptureRestPose() {
    _restLocalPosition = transform().localPosition();
    _restLocalRotation = transform().localRotation();
}

void MuscleCollision::ReturnToRestPose() {
    transform().SetLocalPosition(_restLocalPosition);
    transform().SetLocalRotation(_restLocalRotation);
    if (Rigidbody* body = rigidbody()) {
        body->SetVelocity(math::kZero);
        body->SetAngularVelocity(math::kZero);
    }
}

float MuscleCollision::Hold() const {
    // At the default power of 8, weight 0.8 gives about 0.17 and weight 1 gives 1. A negative
    // power counts as 0, since it would push the share above 1.
    return math::Pow(_pinWeight, std::max(_pinSharpness, 0.0f));
}

void MuscleCollision::FixedUpdate() {
    if (_controller) return;  // the ragdoll steps its muscles together (and the engine skips this call)
    Rigidbody* body = rigidbody();
    if (!body || body->isKinematic()) return;
    const float step = Time::fixedDeltaTime();
    if (_pinWeight > 0.0f) Pin(*body, step);
    if (_pinned) SetPinWeight(_pinWeight + _pinRegainSpeed * step);
}

// Blends the body's motion with the motion that lands it on its target placement at the end of this
// step (the step adds gravity before it moves the body, so that is taken off beforehand).
void MuscleCollision::Pin(Rigidbody& body, float step) {
    const Transform& own = transform();
    const Transform* parent = own.parent();
    const Vector3& local = TargetLocalPosition();
    const Quaternion& localRotation = TargetLocalRotation();
    const Vector3 target = parent ? parent->TransformPoint(local) : local;
    const Quaternion targetRotation = parent ? parent->rotation() * localRotation : localRotation;
    const Vector3 gravity = body.useGravity() ? Physics::gravity() : math::kZero;
    // Before gravity is taken off, a body 0.1 m away with a 0.02 s step needs 5 m/s to arrive.
    const Vector3 homing = (target - body.position()) / step - gravity * step;
    const float hold = Hold();
    body.SetVelocity(math::LerpUnclamped(body.velocity(), homing, hold));
    // The turn is made directly below, so leftover spin is damped by the same share; a full hold
    // stops it.
    body.SetAngularVelocity(body.angularVelocity() * (1.0f - hold));
    body.SetRotation(math::Slerp(body.rotation(), targetRotation, hold * _muscleWeight));
}

}  // namespace platform
