/*
 * Carries an enemy through its lives. Awake wires the muscles' damage, knockback and contact
 * events to handlers here, and Update aims, checks the borders and steers. Death by damage or by
 * contact goes through KillSelf, which leaves the rest to a routine one frame later. Leaving the
 * play area goes through DestroySelf, and Resurrect undoes what a life has changed. The _isAlive
 * flag is what keeps late hits, contacts and attacks from acting on a dead enemy.
 */
#include "gameplay/Enemy.h"

#include "Core/CollisionEvent.h"
#include "Core/Movement/ForwardMovement.h"
#include "Core/MuscleKnockbackReceiver.h"
#include "Core/Perk/PerksHolder.h"
#include "Core/Perk/WeaponPerk.h"
#include "Core/Utils/TarvoUtils.h"
#include "Game/HitEffectsManager.h"
#include "Game/RunnerPoolManager.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponFactory.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/DamageShaderController.h"
#include "gameplay/VibrationManager.h"
#include "gameplay/XPCollectable.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/packages/ragdoll/RagdollController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

using Core::Utils::TarvoUtils;

namespace {

bool InMask(const platform::LayerMask& mask, int layer) {
    return TarvoUtils::CheckCollision(static_cast<std::int32_t>(mask.value), layer);
}

}  // namespace

void Enemy::Awake() {
    // What a template leaves out is taken from the enemy's own parts, as when it was first authored.
    if (!_ragdoll) _ragdoll = GetComponentInChildren<platform::RagdollController>(true);
    if (!_animator) _animator = GetComponentInChildren<platform::Animator>(true);
    if (!_collectableSpawnPoint) _collectableSpawnPoint = &transform();
    // An empty mask counts as not set. The fallback must come before SetupMuscles, which copies
    // the mask into each muscle's contact filter.
    if (_damageMask.value == 0) _damageMask = platform::Layers::GetMask({"Player"});
    if (!GetComponent<Core::Movement::ForwardMovement>()) gameObject().AddComponent<Core::Movement::ForwardMovement>();
    if (!GetComponent<DamageShaderController>()) gameObject().AddComponent<DamageShaderController>();

    _hp = maxHp;
    // Added before SetupMuscles subscribes TakeDamage to the receivers. Where handlers run in the
    // order they were added, a headshot that kills still finds the enemy alive and is reported.
    if (DamageReceiver* head = _headshotReceiver.get()) head->Damaged += [this](float) { OnHeadshot(); };
    _movement = GetComponent<Core::Movement::ForwardMovement>();
    _movement->SetSpeed(Speed);
    // Kept because SteerToTarget changes the direction during a life; Resurrect puts this one
    // back.
    _defaultDirection = _movement->direction;
    _damageShader = GetComponent<DamageShaderController>();
    platform::GameObject& effects = platform::Engine::Current().scene().CreateObject("HitEffects");
    effects.transform().SetParent(&transform(), true);
    _hitEffectsManager = &effects.AddComponent<Game::HitEffectsManager>();
    // The muscles and the weapon are set up here, once per enemy object, rather than at its first
    // activation a frame later: a pooled enemy's frames then allocate nothing once it is in play.
    SetupMuscles();
    if (_weapon) SetupWeapon();
    // Standing to shoot and the frame after its death: room for both, and for the orb it drops, which
    // comes out under its spawn point before it is laid on the road, so that its first kill in play costs
    // no allocation.
    ReserveRoutines(2);
    if (platform::Transform* drop = _collectableSpawnPoint.get())
        drop->ReserveChildren(static_cast<std::size_t>(drop->childCount()) + 2);
}

void Enemy::Start() {
    if (_movement) _movement->StartMovement();
}

// The first loop gives each muscle its receiver, and the second then subscribes to the receivers
// found under the enemy, those just added among them. In the opposite order the new receivers
// would raise Damaged with nobody listening.
void Enemy::SetupMuscles() {
    if (platform::RagdollController* ragdoll = _ragdoll.get()) {
        for (platform::MuscleCollision* muscle : ragdoll->GetComponentsInChildren<platform::MuscleCollision>(true)) {
            platform::GameObject& object = muscle->gameObject();
            TarvoUtils::GetOrAddComponent<DamageReceiver>(object).groupParent = &gameObject();
            auto& knockback = TarvoUtils::GetOrAddComponent<Core::MuscleKnockbackReceiver>(object);
            knockback.KnockbackReceived += [this](const Core::KnockBack& record) {
                // Only the latest knockback is kept. It is applied after death, once the ragdoll
                // has been frozen.
                _lastKnockback = record;
                _hasLastKnockback = true;
            };
            auto& contacts = TarvoUtils::GetOrAddComponent<Core::CollisionEvent>(object);
            contacts.SetLayerMask(_damageMask);
            contacts.Triggered += [this](platform::Collider& other) { OnContact(other); };
        }
    }
    for (DamageReceiver* receiver : GetComponentsInChildren<DamageReceiver>()) {
        receiver->Damaged += [this](float damage) { TakeDamage(damage); };
        receiver->HitEffectRequested += [this](platform::GameObject* effect, platform::Vector3 position) {
            if (Game::HitEffectsManager* effects = _hitEffectsManager.get()) effects->TrySpawnEffect(effect, position);
        };
    }
}

void Enemy::SetupWeapon() {
    auto& holder = gameObject().AddComponent<Core::Perk::PerksHolder>();
    _perksHolder = &holder;
    // Subscribed before HandleUpgrade, so that a perk created by that very call reaches
    // OnPerkCreated.
    holder.Created += [this](Core::Perk::IPerk& perk) { OnPerkCreated(perk); };
    _weapon->SetParent(_weaponAnchor ? &_weaponAnchor->gameObject() : nullptr);
    // A weapon with an absolute direction is not turned at the hero; Update then skips Aim.
    _aimOnPlayer = !_weapon->AbsoluteDirection();
    _weaponFactory = std::make_shared<Game::Weapon::ProjectileWeaponFactory>();
    holder.HandleUpgrade(_weaponFactory->CreatePerkUpgrade(*_weapon));
    Killed += [this] {
        if (Core::Perk::PerksHolder* perks = _perksHolder.get()) perks->ResetPerks();
    };
}

// Without an animator the method returns before subscribing to PreFire, so such an enemy neither
// gets the pre-fire delay nor stands still to shoot.
void Enemy::OnPerkCreated(Core::Perk::IPerk& perk) {
    auto* weaponPerk = dynamic_cast<Core::Perk::WeaponPerk*>(&perk);
    if (!_animator || !weaponPerk || !weaponPerk->Weapon()) return;
    Game::Weapon::WeaponController& weapon = *weaponPerk->Weapon();
    weapon.SetPreFireDelay(_preFireDelay);
    weapon.PreFire += [this] { OnPreFire(); };
}

void Enemy::OnPreFire() {
    if (platform::Animator* animator = _animator.get()) animator->SetTrigger(_animatorAttackTrigger);
    if (_stopToShoot > 0.0f && _isAlive && gameObject().activeInHierarchy()) {
        // An attack during an earlier stand starts the wait anew. With _stopToShoot 1, attacks at
        // 0 and 0.6 seconds keep the enemy standing until 1.6; without the stop, the first routine
        // would set it walking at 1.
        StopRoutine(_standing);
        _standing = StartRoutine(StandToShoot());
    }
}

platform::Routine Enemy::StandToShoot() {
    if (_movement) _movement->StopMovement();
    co_await platform::WaitForSeconds(_stopToShoot);
    // Checked again after the wait, since a dead enemy must stay where it fell.
    if (_isAlive && _movement) _movement->StartMovement();
}

void Enemy::Update() {
    if (_weapon && _aimOnPlayer) Aim();
    if (IsOutsidePlayArea()) {
        // Nothing more may run this frame: the enemy may already be back in its pool or marked for
        // destruction.
        DestroySelf();
        return;
    }
    if (_runToTarget) SteerToTarget();
}

void Enemy::Aim() {
    const platform::Transform* target = _aimTarget.get();
    if (!target) {
        platform::Log::Error("aim target was null! Enemy: " + gameObject().name(), this);
        return;
    }
    platform::Transform* anchor = _weaponAnchor.get();
    if (!anchor) return;
    // Aimed from where it stood, at where the target stood, under a parent turned as it was: the anchor
    // already points that way (a fallen or standing enemy facing a still hero).
    const platform::Vector3 from = anchor->position();
    const platform::Vector3 at = target->position();
    const platform::Transform* parent = anchor->parent();
    const platform::Quaternion parentRotation = parent ? parent->rotation() : platform::math::kIdentity;
    // The anchor's own rotation is compared too, so that it is aimed again if something else has
    // turned it since.
    if (_aimed && TarvoUtils::SameBits(from, _aimedFrom) && TarvoUtils::SameBits(at, _aimedAt) &&
        TarvoUtils::SameBits(parentRotation, _aimedParentRotation) &&
        TarvoUtils::SameBits(anchor->localRotation(), _aimedLocalRotation))
        return;
    anchor->LookAt(at);
    _aimed = true;
    _aimedFrom = from;
    _aimedAt = at;
    _aimedParentRotation = parentRotation;
    // Read back after LookAt, so that the next comparison is with the rotation the anchor really
    // holds.
    _aimedLocalRotation = anchor->localRotation();
}

// The far limit depends on life: with the default distances an enemy at z = 50 stays while alive
// (limit 70) but is removed once dead (limit 45).
bool Enemy::IsOutsidePlayArea() const {
    const platform::Vector3 p = transform().position();
    const float farLimit = _isAlive ? _destroyDistanceAlive : _destroyDistanceDead;
    return p.z < -5.0f || p.z > farLimit || p.x < -30.0f || p.x > 30.0f;
}

void Enemy::SteerToTarget() {
    const platform::Transform* target = _aimTarget.get();
    Core::Movement::ForwardMovement* movement = _movement.get();
    if (!target || !movement) return;
    const platform::Vector3 d = target->position() - transform().position();
    // Squares are compared to spare a root: the default 7 gives 49. Height counts in this
    // distance, though the steering below is flat.
    if (platform::math::SqrMagnitude(d) > _targetActivationDistance * _targetActivationDistance) return;
    // The dot product is zero for a target exactly to the side and negative for one behind; both
    // leave the direction as it is.
    if (_steerOnlyAhead && d.x * movement->direction.x + d.z * movement->direction.z <= 0.0f) return;
    const platform::Vector3 wanted = platform::math::Normalize({d.x, 0.0f, d.z});
    // The share of the turn made this frame: at the default speed 0.1 and a frame of 0.02 seconds,
    // 0.002 of the way. The clamp keeps a long frame from turning past the target.
    const float t = platform::math::Clamp01(platform::Time::deltaTime() * _directionChangeSpeed);
    const platform::Vector3 dir = movement->direction;
    const float x = dir.x + (wanted.x - dir.x) * t;
    const float z = dir.z + (wanted.z - dir.z) * t;
    // A blend of two unit directions is shorter than 1 (halfway between two at right angles it is
    // about 0.71), so it is brought back to unit length.
    movement->direction = platform::math::Normalize({x, 0.0f, z});
}

// With maxHp 100 and 30 left, a damage of 40 gives the ratio -0.1: the enemy is killed, the ratio
// is set to 0, the dead value becomes 1 and HpChanged reports 0.
void Enemy::TakeDamage(float damage) {
    if (!_isAlive) return;
    _hp -= damage;
    float ratio = _hp / maxHp;
    if (ratio <= 0.0f) {
        KillSelf();
        ratio = 0.0f;
    }
    if (DamageShaderController* shader = _damageShader.get()) {
        shader->TakeDamage();
        shader->SetDeadValue(1.0f - ratio);
    }
    // KillSelf has already cleared _isAlive after a fatal hit, so the flinch does not play over
    // the death.
    if (_isAlive && !_animatorHitTrigger.empty()) {
        if (platform::Animator* animator = _animator.get()) animator->SetTrigger(_animatorHitTrigger);
    }
    HpChanged(ratio);
}

void Enemy::OnHeadshot() {
    if (!_isAlive) return;
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->VibrateLow();
    if (DamageReceiver* head = _headshotReceiver.get()) HeadshotHappened(head->transform().position());
}

void Enemy::OnTriggerEnter(platform::Collider& other) {
    OnContact(other);
}

// Reached from the enemy's own trigger and from its muscles. The first contact that finds a
// receiver kills the enemy, so further muscles touching the hero do no more damage. Health is not
// changed and HpChanged is not raised on this path.
void Enemy::OnContact(platform::Collider& other) {
    if (!_isAlive) return;
    if (!InMask(_damageMask, other.gameObject().layer())) return;
    DamageReceiver* receiver = other.GetComponent<DamageReceiver>();
    if (!receiver) return;
    receiver->ReceiveDamage(Damage);
    KillSelf();
}

void Enemy::KillSelf() {
    if (!_isAlive) return;
    // Cleared first, so that whatever the following calls set off already finds the enemy dead.
    _isAlive = false;
    StopRoutine(_standing);
    if (_movement) _movement->StopMovement();
    if (platform::Animator* animator = _animator.get()) animator->SetSpeed(0.45f);
    // Must come before the enemy leaves its parent, because the drop is placed under that same
    // parent.
    if (_collectableTemplate) DropCollectable();
    _actualParent = transform().parent();
    transform().SetParent(nullptr, true);
    StartRoutine(FreezeRagdollAfterFrame());
}

void Enemy::DropCollectable() {
    // With the default chance 0.2, a draw of 0.15 drops and one of 0.6 does not.
    if (platform::Random::value() > _collectableSpawnChance) return;
    platform::GameObject* copy = nullptr;
    Game::RunnerPoolManager* pools = Game::RunnerPoolManager::Instance();
    if (const Collectable* pooled = Collectable::Pooled(_collectableTemplate.get()); pooled && pools) {
        if (Collectable* collectable = pools->GetNewCollectable(*pooled, _collectableSpawnPoint.get()))
            copy = &collectable->gameObject();
    }
    // Reached for a template that is not pooled, without a pool manager, or when the pool gave
    // nothing.
    if (!copy) copy = &platform::Instantiate(*_collectableTemplate, _collectableSpawnPoint.get());
    copy->transform().SetParent(transform().parent(), true);
    XpDropped(copy->GetComponent<XPCollectable>());
}

platform::Routine Enemy::FreezeRagdollAfterFrame() {
    co_await platform::WaitForNextFrame();
    if (platform::RagdollController* ragdoll = _ragdoll.get()) ragdoll->Freeze();
    // The old parent is restored before Killed is raised; a handler that moves the body under
    // another parent would otherwise be overruled here.
    transform().SetParent(_actualParent.get(), true);
    Killed();
    // Applies a knockback only if it came with the death: at 0.02 seconds a frame it must be less
    // than 0.04 seconds old.
    if (_hasLastKnockback && platform::Time::time() - _lastKnockback.time < 2.0f * platform::Time::deltaTime())
        _lastKnockback.HitReceiver();
}

// Without a custom action Destroyed is raised later, by OnDestroy. With one it is raised here,
// after the action has run.
void Enemy::DestroySelf() {
    if (!_customDestroyBehaviour) {
        platform::Destroy(gameObject());
        return;
    }
    _customDestroyBehaviour(*this);
    Destroyed();
}

void Enemy::OnEnable() {
    _switchedOff = false;
}

// Switched off other than by its destruction: back in its pool (or parked by its owner).
void Enemy::OnDisable() {
    // Destruction must not set the flag, or OnDestroy would stay silent for an enemy destroyed
    // while in play.
    if (!gameObject().isDestroyRequested()) _switchedOff = true;
}

// An enemy waiting in its pool left the scene when it was released: destroying it then is no second
// removal.
void Enemy::OnDestroy() {
    if (!_switchedOff) Destroyed();
}

void Enemy::Resurrect() {
    _isAlive = true;
    _hp = maxHp;
    _hasLastKnockback = false;
    ++_life;
    // An enemy that left the play area alive never froze its ragdoll and skips this. Otherwise the
    // body is switched off while the ragdoll is restored.
    if (platform::RagdollController* ragdoll = _ragdoll.get(); ragdoll && !ragdoll->IsAlive()) {
        platform::GameObject& body = ragdoll->gameObject();
        body.SetActive(false);
        ragdoll->Resurrect();
        body.SetActive(true);
    }
    if (DamageShaderController* shader = _damageShader.get()) shader->ResetState();
    if (Core::Movement::ForwardMovement* movement = _movement.get()) {
        movement->direction = _defaultDirection;
        movement->StartMovement();
    }
    if (platform::Animator* animator = _animator.get()) {
        animator->SetEnabled(true);
        animator->SetSpeed(1.0f);
    }
    // A weapon that waited in the pool starts with a fresh reload, not with the shots of its wait.
    if (Core::Perk::PerksHolder* perks = _perksHolder.get()) {
        for (const auto& perk : *perks->GetPerks()) {
            auto* weapon = dynamic_cast<Core::Perk::WeaponPerk*>(perk.get());
            if (weapon && weapon->Weapon()) weapon->Weapon()->StartReloading();
        }
    }
}

bool Enemy::IsValid() const {
    // The search includes the enemy itself, so one result is normal and a second means another
    // Enemy on it or below it.
    if (GetComponentsInChildren<Enemy>(true).size() >= 2) {
        platform::Log::Error("Enemy has more than 1 'Enemy' component!!! " + gameObject().name(), this);
        return false;
    }
    return true;
}
