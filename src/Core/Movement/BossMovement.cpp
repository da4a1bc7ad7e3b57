/*
 * Steers the inherited forward motion by rewriting its direction and speed: a target is picked at
 * the start and again on each arrival, until Leave ends the steering for good.
 */
#include "Core/Movement/BossMovement.h"

#include "platform/core/Random.h"
#include "platform/scene/Transform.h"

namespace Core::Movement {

namespace math = platform::math;

void BossMovement::SetSpeed(float newSpeed) {
    _speed = newSpeed;
    // LateUpdate rewrites _speed every frame, so the normal speed is kept apart to return to.
    _defaultSpeed = newSpeed;
}

void BossMovement::Start() {
    transform().SetParent(nullptr, true);
    PickNewTarget();
    StartMovement();
}

void BossMovement::PickNewTarget() {
    const float r1 = platform::Random::value();
    const float r2 = platform::Random::value();
    const platform::Vector3 position = transform().position();
    // With a width of 4, r1 = 0.25 gives x = -1; with distances 10 to 20, r2 = 0.5 gives z = 15.
    // Keeping the current height makes the walk level.
    _target = {(r1 - 0.5f) * _movingZoneWidth, position.y,
               _distanceToPlayerMin + r2 * (_distanceToPlayerMax - _distanceToPlayerMin)};
    direction = math::Normalize(_target - position);
}

void BossMovement::LateUpdate() {
    if (_leavingScene) return;
    _speed = transform().position().z > _distanceToPlayerMax ? _incomingSpeed : _defaultSpeed;
    // Compares squared lengths, so arrival means within about 0.32 units.
    if (math::SqrMagnitude(_target - transform().position()) < 0.1f) PickNewTarget();
}

void BossMovement::Leave() {
    StartMovement();
    // Stops LateUpdate from replacing the direction and speed set below.
    _leavingScene = true;
    direction = {0.0f, 0.0f, 1.0f};
    _speed = _leavingSpeed;
}

}  // namespace Core::Movement
