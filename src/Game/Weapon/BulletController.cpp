/*
 * Flies a projectile by handing speed, direction, gravity and range to its ForwardMovement, and
 * counts its contacts. In a launch SetChargeData comes first, because it resets the state and
 * supplies the spread that SetDirection reads; Fire then starts the movement through FireInternal.
 * The end of the range, a used-up penetration count and the base class's lifetime all lead to
 * DestroySelf.
 */
#include "Game/Weapon/BulletController.h"

#include "Game/RunnerPoolManager.h"
#include "Game/RuntimeParent.h"
#include "gameplay/DamageReceiver.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

namespace Game::Weapon {

namespace math = platform::math;
using platform::Vector3;

void BulletController::Awake() {
    _movement = GetComponent<Core::Movement::ForwardMovement>();
    if (!_movement) {
        platform::Log::Error(gameObject().ToString() + " is a bullet without a ForwardMovement",
                             &gameObject());
        return;
    }
    _movement->MaxDistanceReached += [this] { DestroySelf(); };
}

void BulletController::SetChargeData(const Weapon::ChargeData& chargeData) {
    _chargeData = dynamic_cast<const ProjectileChargeData*>(&chargeData);
    if (!_chargeData) {
        platform::Log::Error(gameObject().ToString() + " was given charge data that is no projectile's",
                             &gameObject());
    }
    // Zero means that no speed has been set yet. Later charge data leaves a speed from earlier
    // data or from SetSpeed as it is.
    if (_initialSpeed == 0.0f && _chargeData) {
        _initialSpeed = _chargeData->Speed();
        if (auto* movement = _movement.get()) movement->SetSpeed(_chargeData->Speed());
    }
    ResetState();
}

// Takes the speed from _initialSpeed and not from the charge data, so a speed given to SetSpeed
// outlasts a reset. Without data, range and penetration become 0.
void BulletController::ResetState() {
    ChargeController::ResetState();
    if (auto* movement = _movement.get()) {
        movement->SetSpeed(_initialSpeed);
        movement->maxDistance = _chargeData ? _chargeData->Range() : 0.0f;
    }
    _penetrationCountLeft = _chargeData ? _chargeData->Penetration() : 0;
}

void BulletController::SetSpeed(float speed) {
    _initialSpeed = speed;
    if (auto* movement = _movement.get()) movement->SetSpeed(speed);
}

void BulletController::EnableGravity(bool enable) {
    if (auto* movement = _movement.get()) movement->useGravity = enable;
}

void BulletController::SetDirection(const Vector3& direction) {
    const platform::Vector2 c = platform::Random::insideUnitCircle();
    const float spread = _chargeData ? _chargeData->Spread() : 0.0f;
    const float spreadVertical = _chargeData ? _chargeData->SpreadVertical() : 0.0f;
    const platform::Quaternion deviation =
        math::Euler(spreadVertical * 0.5f * c.x, spread * 0.5f * c.y, 0.0f);
    if (auto* movement = _movement.get()) movement->direction = deviation * direction;
}

void BulletController::FireInternal() {
    if (auto* movement = _movement.get()) movement->StartMovement();
    platform::GameObject* shotEffect = _chargeData ? _chargeData->ShotEffect() : nullptr;
    RunnerPoolManager* pools = RunnerPoolManager::Instance();
    // A silent bullet has already started moving here; it goes without the effect only.
    if (Silent() || !shotEffect || !pools) return;
    platform::GameObject* effect = pools->GetNewEffect(*shotEffect);
    if (!effect) return;
    effect->transform().SetParent(&RuntimeParent::Instance().transform());
    effect->transform().SetPosition(transform().position());
}

void BulletController::DestroySelf() {
    if (auto* movement = _movement.get()) movement->StopMovement();
    ChargeController::DestroySelf();
}

void BulletController::OnDisable() {
    ChargeController::OnDisable();
    ResetState();
}

// Each contact on the charge's layers uses up one penetration, even if its body was damaged
// before. With Penetration 2, two contacts lower the count to 1 and 0, and the third finds 0 and
// removes the bullet.
void BulletController::OnTriggerEnter(platform::Collider& other) {
    if (!CheckLayerCollision(other.gameObject()) || _penetrationCountLeft < 0) return;
    const Core::Movement::ForwardMovement* movement = _movement.get();
    // Pushes along the flight; without a movement, the zero vector makes DoDamage push away from
    // the bullet.
    DoDamage(other, movement ? math::Normalize(movement->direction) : math::kZero);
    if (!other.GetComponent<DamageReceiver>()) SpawnHitEffectObstacle(other);
    if (_penetrationCountLeft <= 0) DestroySelf();
    --_penetrationCountLeft;
}

}  // namespace Game::Weapon
