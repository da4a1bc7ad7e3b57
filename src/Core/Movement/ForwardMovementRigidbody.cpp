/*
 * Steers a rigid body from the physics step, setting velocity while moving and, if enabled,
 * rotation even when stopped. Without a body neither happens.
 */
#include "Core/Movement/ForwardMovementRigidbody.h"

namespace Core::Movement {

namespace math = platform::math;

void ForwardMovementRigidbody::StopMovement() {
    BaseMovement::StopMovement();
    // Clearing the flag only ends further velocity writes; the body would otherwise keep its last
    // velocity.
    if (_rigidbody) _rigidbody->SetVelocity(math::kZero);
}

void ForwardMovementRigidbody::FixedUpdate() {
    UpdatePosition();
    UpdateRotation();
}

void ForwardMovementRigidbody::UpdatePosition() {
    if (!_isMoving || !_rigidbody) return;
    _rigidbody->SetVelocity(_direction * _speed);
}

void ForwardMovementRigidbody::UpdateRotation() {
    // A zero direction gives no heading to look along.
    if (!_rotateToDirection || _direction == math::kZero || !_rigidbody) return;
    _rigidbody->SetRotation(math::LookRotation(_direction, math::kUp));
}

}  // namespace Core::Movement
