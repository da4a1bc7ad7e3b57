#include "Core/Movement/ForwardMovement.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"

namespace Core::Movement {

using platform::Vector3;
namespace math = platform::math;

void ForwardMovement::StartMovement() {
    BaseMovement::StartMovement();
    _startPosition = transform().position();
}

void ForwardMovement::Update() {
    UpdatePosition();
    UpdateRotation();
}

void ForwardMovement::UpdatePosition() {
    if (!_isMoving) return;
    const float dt = platform::Time::deltaTime();
    if (useGravity) {
        const Vector3 velocity = direction * _speed + platform::Physics::gravity() * dt;
        _speed = math::Magnitude(velocity);
        direction = _speed > 1e-5f ? velocity / _speed : math::kZero;
    }
    platform::Transform& own = transform();
    const Vector3 position = own.position() + direction * (_speed * dt);
    own.SetPosition(position);
    if (maxDistance > 0.0f && math::SqrMagnitude(position - _startPosition) > maxDistance * maxDistance) {
        MaxDistanceReached.Raise();
    }
}

void ForwardMovement::UpdateRotation() {
    if (!_rotateToDirection || direction == math::kZero) return;
    transform().SetRotation(math::LookRotation(direction, math::kUp));
}

}  // namespace Core::Movement
