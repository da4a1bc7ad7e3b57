#include "Game/Weapon/ExplosiveBulletController.h"

#include "Game/RunnerPoolManager.h"
#include "Game/RuntimeParent.h"
#include "platform/packages/ragdoll/MuscleCollision.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace Game::Weapon {

namespace math = platform::math;
using platform::Vector3;

namespace {
// How far a blast loosens a muscle from its pose.
constexpr float kBlastUnpin = 20.0f;
// Colliders a blast sphere is expected to hold at most; the list grows when one holds more.
constexpr std::size_t kInSphereReserve = 64;
}  // namespace

float ExplosiveBulletController::Falloff(float distance, float radius) {
    return 1.0f - (distance * distance) / (radius * radius);
}

void ExplosiveBulletController::ResetState() {
    BulletController::ResetState();
    exploded = false;
    if (platform::GameObject* hidden = _hideAfterExplosion.get()) hidden->SetActive(true);
}

void ExplosiveBulletController::OnTriggerEnter(platform::Collider& other) {
    if (exploded || !CheckLayerCollision(other.gameObject())) return;
    if (auto* movement = _movement.get()) movement->StopMovement();
    // Every contact before the blast starts one more explosion: damage now, the push and the blast in
    // the next frame (a zero wait ends there), removal once the explosion has lasted.
    DamageInSphere();
    if (gameObject().activeInHierarchy()) StartTimer(0.0f, *this, &ExplosionFrameLater);
}

void ExplosiveBulletController::ExplosionFrameLater(platform::Component& self) {
    auto& shell = static_cast<ExplosiveBulletController&>(self);
    shell.PushInSphere();
    shell.Blast();
    if (!shell.gameObject().activeInHierarchy()) return;
    shell.StartTimer(shell._chargeData ? shell._chargeData->ExplosionDuration() : 0.0f, shell,
                     &ExplosionOver);
}

void ExplosiveBulletController::ExplosionOver(platform::Component& self) {
    static_cast<ExplosiveBulletController&>(self).DestroySelf();
}

void ExplosiveBulletController::Awake() {
    BulletController::Awake();
    if (_inSphere.empty()) _inSphere.resize(kInSphereReserve);
    MakeRoomForDamaged(kInSphereReserve);  // every body a usual blast finds can be a group of its own
}

std::span<platform::Collider* const> ExplosiveBulletController::CollidersInSphere(const Vector3& center,
                                                                                  float radius) {
    if (_inSphere.empty()) _inSphere.resize(kInSphereReserve);
    for (;;) {
        const std::size_t count = platform::Physics::OverlapSphereNonAlloc(center, radius, _inSphere,
                                                                           _chargeData->CollisionLayerMask());
        if (count < _inSphere.size()) return {_inSphere.data(), count};
        _inSphere.resize(_inSphere.size() * 2);  // full: there may be more, so ask again with more room
    }
}

void ExplosiveBulletController::DamageInSphere() {
    if (!_chargeData) return;
    for (platform::Collider* shape : CollidersInSphere(transform().position(), _chargeData->DamageRadius()))
        DoDamage(*shape, math::kZero);
}

void ExplosiveBulletController::PushInSphere() {
    if (!_chargeData) return;
    const Vector3 c = transform().position();
    const float r = _chargeData->DamageRadius();
    for (platform::Collider* shape : CollidersInSphere(c, r)) {
        platform::Rigidbody* body = shape->attachedRigidbody();
        auto* muscle = body ? body->GetComponent<platform::MuscleCollision>() : nullptr;
        if (!muscle) continue;
        const Vector3 b = body->transform().position();
        const Vector3 v = b - c;
        const float d = math::Magnitude(v);
        const Vector3 direction = d > 1e-5f ? v / d : math::kZero;
        muscle->Hit(kBlastUnpin, direction * (_chargeData->KnockbackPower() * Falloff(d, r)), b);
    }
}

void ExplosiveBulletController::Blast() {
    if (exploded) return;
    exploded = true;
    platform::GameObject* effectTemplate = _chargeData ? _chargeData->HitEffectObstacle() : nullptr;
    RunnerPoolManager* pools = RunnerPoolManager::Instance();
    if (effectTemplate && pools) {
        if (platform::GameObject* effect = pools->GetNewEffect(*effectTemplate)) {
            effect->transform().SetParent(RuntimeParent::Instance().roadParent.get(), true);
            effect->transform().SetPosition(transform().position());
        }
    }
    if (platform::GameObject* hidden = _hideAfterExplosion.get()) hidden->SetActive(false);
}

}  // namespace Game::Weapon
