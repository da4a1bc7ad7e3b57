/*
 * Carries a charge through one launch, from reset to removal. Fire runs the subclass's
 * FireInternal and then sets a deadline that Update watches; contacts reported by subclasses go
 * through CheckLayerCollision and DoDamage, which applies damage by way of TryDamage. The list of
 * damaged groups and the hit count belong to a single launch, so ResetState must run before a
 * charge is used again. The settings come from the subclass's ChargeData(), and while that is null
 * nothing is hit.
 */
#include "Game/Weapon/ChargeController.h"

#include <algorithm>

#include "Core/KnockbackReceiver.h"
#include "Core/Utils/TarvoUtils.h"
#include "Game/RunnerPoolManager.h"
#include "gameplay/DamageReceiver.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"

namespace Game::Weapon {

namespace math = platform::math;
using platform::Vector3;

namespace {
// A game-time wait ends at the first frame whose time reaches it, allowing for summed frame times.
constexpr double kTimeTolerance = 1e-5;
// Target groups one flight is expected to damage at most: a penetrating charge crossing a crowd keeps
// its list without growing it in the middle of a fight (pooled charges keep the room between flights).
constexpr std::size_t kDamagedObjectsReserve = 32;
}  // namespace

ChargeController::ChargeController() {
    _damagedObjects.reserve(kDamagedObjectsReserve);
}

void ChargeController::SetStartPosition(const Vector3& position) {
    transform().SetPosition(position);
}

// Clears the events together with the hit records, so handlers for a launch must be added after
// the reset, not before it.
void ChargeController::ResetState() {
    _damagedObjects.clear();
    _damagedCount = 0;
    Damaged.Clear();
    FirstDamaged.Clear();
}

void ChargeController::Fire() {
    FireInternal();
    CheckLifetime();
}

void ChargeController::DestroySelf() {
    if (gameObject().isDestroyRequested()) return;
    _lifetimeRunning = false;
    StopAllRoutines();
    // Running a copy keeps the callable alive if the action calls OverrideDestroy, which would
    // otherwise replace the function while it executes. An empty action is skipped, since calling
    // an empty std::function throws.
    const DestroyBehaviour destroy = _destroyBehaviour;  // the action may install another one
    if (destroy) destroy(gameObject());
}

void ChargeController::CheckLifetime() {
    const Weapon::ChargeData* data = ChargeData();
    _lifetimeRunning = true;
    _lifetimeEnd = platform::Time::timeAsDouble() + static_cast<double>(data ? data->Lifetime() : 0.0f);
    _lifetimeStartFrame = platform::Time::frameCount();
}

void ChargeController::Update() {
    // The frame test lets a charge with Lifetime 0 last until a later frame than the one it was
    // fired in.
    if (!_lifetimeRunning || platform::Time::frameCount() <= _lifetimeStartFrame) return;
    // For a deadline of 15, a frame at 14.999995 already counts as reached, so rounding in the
    // time does not cost an extra frame.
    if (platform::Time::timeAsDouble() + kTimeTolerance < _lifetimeEnd) return;
    _lifetimeRunning = false;
    DestroySelf();
}

// Switching the object on again does not resume the lifetime; only CheckLifetime starts it.
void ChargeController::OnDisable() {
    _lifetimeRunning = false;  // a switched-off object's timers stop, as its routines do
}

bool ChargeController::CheckLayerCollision(const platform::GameObject& object) const {
    return CheckLayerCollision(object.layer());
}

bool ChargeController::CheckLayerCollision(int layer) const {
    const Weapon::ChargeData* data = ChargeData();
    return data && Core::Utils::TarvoUtils::CheckCollision(
                       static_cast<std::int32_t>(data->CollisionLayerMask().value), layer);
}

// Damage and knockback are independent: a body that TryDamage refuses because it was already hit
// can still be knocked back. The enemy hit effect appears only when damage was dealt.
void ChargeController::DoDamage(platform::Collider& other, Vector3 knockbackDirection) {
    const Weapon::ChargeData* data = ChargeData();
    if (!data) return;
    const Vector3 p = transform().position();
    // Compares squared lengths, so a direction shorter than 0.00001 counts as zero.
    if (math::SqrMagnitude(knockbackDirection) < 1e-10f) {
        knockbackDirection = math::Normalize(other.transform().position() - p);
    }
    if (auto* receiver = other.GetComponent<DamageReceiver>(); receiver && TryDamage(*receiver)) {
        receiver->RequestHitEffect(data->HitEffectEnemy(), other.ClosestPointOnBounds(p), false);
    }
    if (auto* knockback = other.GetComponent<Core::KnockbackReceiver>()) {
        float power = 0.0f;
        if (data->RollKnockback(power)) knockback->ReceiveKnockback(p, knockbackDirection * power);
    }
}

// Returns true only if damage was dealt. A receiver without a group cannot be recognised again, so
// it is damaged at every call even with OneObjectOneDamage set.
bool ChargeController::TryDamage(DamageReceiver& receiver) {
    const Weapon::ChargeData* data = ChargeData();
    if (!data) return false;
    platform::GameObject* group = receiver.groupParent.get();
    if (data->OneObjectOneDamage() && group) {
        const bool already = std::any_of(_damagedObjects.begin(), _damagedObjects.end(),
                                         [group](const auto& damaged) { return damaged.get() == group; });
        if (already) return false;
    }
    // The modifier is a plain factor: Damage 10 with 1.5 deals 15. It starts at 0, so SetDamageMod
    // must be called for a charge to deal any damage.
    receiver.ReceiveDamage(data->Damage() * _damageMod);
    if (group) _damagedObjects.emplace_back(group);
    Damaged.Raise();
    // The count rises after both events, so a handler of the first hit still reads damagedCount()
    // as 0.
    if (_damagedCount <= 0) FirstDamaged.Raise();
    ++_damagedCount;
    return true;
}

void ChargeController::SpawnHitEffectObstacle(platform::Collider& other) {
    const Weapon::ChargeData* data = ChargeData();
    const Vector3 p = other.ClosestPointOnBounds(transform().position());
    platform::GameObject* effectTemplate = data ? data->HitEffectObstacle() : nullptr;
    RunnerPoolManager* pools = RunnerPoolManager::Instance();
    if (!effectTemplate || !pools) return;
    platform::GameObject* effect = pools->GetNewEffect(*effectTemplate);
    if (!effect) return;
    effect->transform().SetParent(&other.transform());
    effect->transform().SetPosition(p);
    const Vector3 c = other.transform().position();
    const Vector3 u = math::Normalize(c - p);
    platform::RaycastHit hit;
    // The ray starts 0.1 before the surface point, because one starting on the surface could miss
    // it. With p at x = 2 and the centre at x = 5, it starts at 1.9 and runs towards +x. Without a
    // hit the effect keeps its rotation.
    if (platform::Physics::Raycast(p - u * 0.1f, u, hit, platform::Physics::kInfinity,
                                   data->CollisionLayerMask()) &&
        math::SqrMagnitude(hit.normal) > 0.0f) {
        effect->transform().SetRotation(math::LookRotation(hit.normal));
    }
}

}  // namespace Game::Weapon
