/*
 * Gives a boss its own ending: it either leaves after a time limit or, when killed, is separated
 * from its body and removed while the game changes speed. Both endings tell the boss movement to
 * leave, if that is the movement in use. OnKilled starts separate delayed removals for the body
 * and the boss.
 */
#include "Game/EnemyBoss.h"

#include "Core/Movement/BossMovement.h"
#include "Core/MuscleKnockbackReceiver.h"
#include "gameplay/DamageReceiver.h"
#include "platform/core/Time.h"
#include "platform/packages/ragdoll/RagdollController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace Game {

// The death handler is the first to hear Killed.
void EnemyBoss::Awake() {
    Killed += [this] { OnKilled(); };
    Enemy::Awake();
}

void EnemyBoss::Start() {
    Enemy::Start();
    if (_escapeAfter > 0.0f) StartRoutine(EscapeWhenNotBeaten());
}

platform::Routine EnemyBoss::EscapeWhenNotBeaten() {
    co_await platform::WaitForSeconds(_escapeAfter);
    // A boss killed during the wait has already been told to leave by OnKilled.
    if (!IsAlive()) co_return;
    if (auto* movement = dynamic_cast<Core::Movement::BossMovement*>(_movement.get())) movement->Leave();
}

void EnemyBoss::OnKilled() {
    platform::GameObject* body = nullptr;
    if (platform::RagdollController* ragdoll = _ragdoll.get()) {
        if (platform::Transform* container = ragdoll->transform().parent()) {
            // Once moved out of the boss's hierarchy, the body needs its own removal below.
            container->SetParent(_roadParent.get(), true);
            body = &container->gameObject();
        }
    }
    if (DamageReceiver* head = _headshotReceiver.get()) {
        const platform::Vector3 p = head->transform().position();
        if (auto* knockback = head->GetComponent<Core::MuscleKnockbackReceiver>())
            knockback->ReceiveKnockback(p + platform::Vector3(0.0f, 0.0f, -1.0f), platform::Vector3(0.0f, 0.0f, 1.0f) * _onKilledForce);
    }
    if (body) StartRoutine(DestroyAfterDelay(body));
    StartRoutine(DestroyAfterDelay(&gameObject()));
    if (auto* movement = dynamic_cast<Core::Movement::BossMovement*>(_movement.get())) movement->Leave();
    platform::Time::SetTimeScale(_timescaleAfterDeath);
    platform::Time::SetFixedDeltaTime(platform::Time::fixedDeltaTime() * _timescaleAfterDeath);
}

platform::Routine EnemyBoss::DestroyAfterDelay(platform::ObjRef<platform::GameObject> target) {
    // The delay shrinks by the time-scale factor: 4 with a factor of 0.5 waits for 2.
    co_await platform::WaitForSeconds(_destroyDelay * _timescaleAfterDeath);
    if (platform::GameObject* object = target.get()) platform::Destroy(*object);
}

}  // namespace Game
