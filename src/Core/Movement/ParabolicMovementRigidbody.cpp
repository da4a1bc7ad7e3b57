/*
 * Launches a rigidbody along its direction at a set speed with gravity on, so physics shapes the
 * arc, and on each physics step can turn the body to face its current velocity.
 */
#include "Core/Movement/ParabolicMovementRigidbody.h"

namespace Core::Movement {

namespace math = platform::math;

void ParabolicMovementRigidbody::StartMovement() {
    BaseMovement::StartMovement();
    if (!_rigidbody) return;
    _rigidbody->SetUseGravity(true);
    _rigidbody->SetVelocity(_direction * _speed);
}

// Gravity stays on: a stopped shell lies where it fell.
void ParabolicMovementRigidbody::StopMovement() {
    BaseMovement::StopMovement();
    if (_rigidbody) _rigidbody->SetVelocity(math::kZero);
}

void ParabolicMovementRigidbody::FixedUpdate() {
    UpdateRotation();
}

void ParabolicMovementRigidbody::UpdateRotation() {
    if (!_rotateToDirection || !_rigidbody) return;
    const platform::Vector3 velocity = _rigidbody->velocity();
    // A zero velocity gives no direction to look along, so the last rotation stays.
    if (velocity == math::kZero) return;
    _rigidbody->SetRotation(math::LookRotation(velocity, math::kUp));
}

}  // namespace Core::Movement
