/*
 * Moves the transform directly, without a rigid body. Each frame the position step runs first,
 * since gravity may change the direction that the rotation step then faces. The start position
 * taken in StartMovement is the origin for the range check, so starting again also restarts the
 * range.
 */
#include "Core/Movement/ForwardMovement.h"

#include "Core/Utils/TarvoUtils.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"

namespace Core::Movement {

using platform::Vector3;
namespace math = platform::math;

using Core::Utils::TarvoUtils;

void ForwardMovement::StartMovement() {
    BaseMovement::StartMovement();
    _startPosition = transform().position();
}

void ForwardMovement::Restart(const ForwardMovement& fresh) {
    // Copies the authored values only; the trail reference and the listeners of MaxDistanceReached
    // stay as they are.
    useGravity = fresh.useGravity;
    direction = fresh.direction;
    maxDistance = fresh.maxDistance;
    _rotateToDirection = fresh._rotateToDirection;
    _speed = fresh._speed;
    _autoStart = fresh._autoStart;
    // Forgets the last turn, so the next UpdateRotation writes the rotation again.
    _turned = false;
    if (_autoStart) {
        StartMovement();
    } else {
        StopMovement();
        _startPosition = math::kZero;
    }
}

void ForwardMovement::Update() {
    UpdatePosition();
    UpdateRotation();
}

void ForwardMovement::UpdatePosition() {
    if (!_isMoving) return;
    const float dt = platform::Time::deltaTime();
    if (useGravity) {
        // Direction and speed are joined into one velocity, bent, and split again. Direction (0,
        // 0, -1) at speed 10 with gravity (0, -10, 0) and a step of 0.1 gives (0, -1, -10), so a
        // speed of about 10.05 and a direction of length 1.
        const Vector3 velocity = direction * _speed + platform::Physics::gravity() * dt;
        _speed = math::Magnitude(velocity);
        // Guards the division when gravity has cancelled the motion almost exactly.
        direction = _speed > 1e-5f ? velocity / _speed : math::kZero;
    }
    platform::Transform& own = transform();
    const Vector3 position = own.position() + direction * (_speed * dt);
    own.SetPosition(position);
    // Squares spare a root: a range of 5 is passed once the squared distance exceeds 25, and
    // exactly 25 does not count.
    if (maxDistance > 0.0f && math::SqrMagnitude(position - _startPosition) > maxDistance * maxDistance) {
        MaxDistanceReached.Raise();
    }
}

// Turning to the direction it turned to last time, under a parent turned as it was then, would write the
// rotation it already has: a standing or fallen body is left alone, and so are the transforms below it.
void ForwardMovement::UpdateRotation() {
    if (!_rotateToDirection || direction == math::kZero) return;
    platform::Transform& own = transform();
    const platform::Transform* parent = own.parent();
    const platform::Quaternion parentRotation = parent ? parent->rotation() : math::kIdentity;
    // The object's own rotation is compared too, so a turn made by other code is noticed and
    // overwritten.
    if (_turned && TarvoUtils::SameBits(direction, _turnedDirection) && TarvoUtils::SameBits(parentRotation, _turnedParentRotation) &&
        TarvoUtils::SameBits(own.localRotation(), _turnedLocalRotation))
        return;
    own.SetRotation(math::LookRotation(direction, math::kUp));
    _turned = true;
    _turnedDirection = direction;
    _turnedParentRotation = parentRotation;
    // Read back after the write, because the local rotation depends on the parent.
    _turnedLocalRotation = own.localRotation();
}

}  // namespace Core::Movement
