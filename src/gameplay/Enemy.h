#pragma once
// One enemy: walks at the hero, may carry a weapon that aims at the hero, takes damage through the
// receivers on its ragdoll's muscles, dies by health or by touching the hero, drops a collectable, leaves
// the play area back to its pool, and is brought back to life for reuse.

#include <functional>
#include <memory>
#include <string>

#include "Core/KnockBack.h"
#include "platform/core/Event.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

class DamageReceiver;
class DamageShaderController;
class XPCollectable;
namespace platform {
class Animator;
class Collider;
class GameObject;
class RagdollController;
}  // namespace platform
namespace Core::Movement {
class ForwardMovement;
}
namespace Core::Perk {
class IPerk;
class PerksHolder;
}  // namespace Core::Perk
namespace Game {
class HitEffectsManager;
}
namespace Game::Weapon {
class ProjectileWeaponData;
class ProjectileWeaponFactory;
}

class Enemy : public platform::Behaviour {
public:
    // The health ratio in [0, 1], after every damage taken while alive.
    platform::Event<float> HpChanged;
    // The head receiver's world position, when the head is damaged while alive.
    platform::Event<platform::Vector3> HeadshotHappened;
    // One frame after death, once the ragdoll is frozen.
    platform::Event<> Killed;
    // When the enemy leaves the scene: back to its pool, or destroyed.
    platform::Event<> Destroyed;
    platform::Event<XPCollectable*> XpDropped;

    int Tier = 1;
    float maxHp = 100.0f;
    float Damage = 5.0f;
    float Speed = 1.0f;
    // Set by the spawner once it has subscribed to this enemy.
    bool initialized = false;
    // The spawner's count round in which this enemy was last counted (EnemySpawner::ForgetEnemiesInScene).
    int countRound = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void TakeDamage(float damage);
    void Resurrect();
    void DestroySelf();
    void OverrideDestroy(std::function<void(Enemy&)> action) { _customDestroyBehaviour = std::move(action); }
    void SetAimTarget(platform::Transform* target) { _aimTarget = target; }
    bool IsValid() const;

    bool IsAlive() const { return _isAlive; }
    const platform::GameObject* CollectableTemplate() const { return _collectableTemplate.get(); }
    float CollectableSpawnChance() const { return _collectableSpawnChance; }
    // The weapon it is given when it is made; null for an enemy without one.
    const Game::Weapon::ProjectileWeaponData* weaponData() const { return _weapon; }
    // Counts the enemy's lives: raised by every Resurrect, so a pooled enemy handed out again is told apart.
    int Life() const { return _life; }
    float Hp() const { return _hp; }
    platform::RagdollController* ragdoll() const { return _ragdoll.get(); }
    DamageReceiver* headshotReceiver() const { return _headshotReceiver.get(); }
    Core::Movement::ForwardMovement* movement() const { return _movement.get(); }
    platform::Animator* animator() const { return _animator.get(); }

    std::string TypeName() const override { return "Enemy"; }

    template <class V>
    void Fields(V& v) {
        v("_headshotReceiver", _headshotReceiver);
        v("Tier", Tier);
        v("maxHp", maxHp);
        v("Damage", Damage);
        v("Speed", Speed);
        v("_collectableSpawnChance", _collectableSpawnChance);
        v("_animator", _animator);
        v("_animatorAttackTrigger", _animatorAttackTrigger);
        v("_preFireDelay", _preFireDelay);
        v("_animatorHitTrigger", _animatorHitTrigger);
        v("_stopToShoot", _stopToShoot);
        v("_ragdoll", _ragdoll);
        v("_collectableTemplate", _collectableTemplate);
        v("_collectableSpawnPoint", _collectableSpawnPoint);
        v("_damageMask", _damageMask);
        v("_weapon", _weapon);
        v("_weaponAnchor", _weaponAnchor);
        v("_runToTarget", _runToTarget);
        v("_steerOnlyAhead", _steerOnlyAhead);
        v("_targetActivationDistance", _targetActivationDistance);
        v("_directionChangeSpeed", _directionChangeSpeed);
        v("_destroyDistanceAlive", _destroyDistanceAlive);
        v("_destroyDistanceDead", _destroyDistanceDead);
    }

protected:
    void KillSelf();
    platform::Routine FreezeRagdollAfterFrame();

    platform::ObjRef<DamageReceiver> _headshotReceiver;
    platform::ObjRef<platform::RagdollController> _ragdoll;
    platform::ObjRef<Core::Movement::ForwardMovement> _movement;

private:
    void SetupMuscles();
    void SetupWeapon();
    void OnPerkCreated(Core::Perk::IPerk& perk);
    void OnPreFire();
    platform::Routine StandToShoot();
    void OnHeadshot();
    void OnContact(platform::Collider& other);
    void DropCollectable();
    void Aim();
    bool IsOutsidePlayArea() const;
    void SteerToTarget();

    float _collectableSpawnChance = 0.2f;
    platform::ObjRef<platform::Animator> _animator;
    std::string _animatorAttackTrigger = "Attack";
    float _preFireDelay = 0.5f;
    // Fired on every hit that does not kill (a flinch); none when empty.
    std::string _animatorHitTrigger;
    // Seconds the enemy stands still from each attack on (0: it shoots on the move).
    float _stopToShoot = 0.0f;
    platform::ObjRef<platform::GameObject> _collectableTemplate;
    platform::ObjRef<platform::Transform> _collectableSpawnPoint;
    platform::LayerMask _damageMask;
    Game::Weapon::ProjectileWeaponData* _weapon = nullptr;
    platform::ObjRef<platform::Transform> _weaponAnchor;
    bool _runToTarget = false;
    // Steers only while the target lies ahead in the walking direction: an enemy that missed the hero runs
    // on and leaves instead of turning back and circling it.
    bool _steerOnlyAhead = false;
    float _targetActivationDistance = 7.0f;
    float _directionChangeSpeed = 0.1f;
    float _destroyDistanceAlive = 70.0f;
    float _destroyDistanceDead = 45.0f;

    std::function<void(Enemy&)> _customDestroyBehaviour;
    platform::ObjRef<platform::Transform> _actualParent;
    platform::ObjRef<DamageShaderController> _damageShader;
    platform::ObjRef<platform::Transform> _aimTarget;
    platform::ObjRef<Game::HitEffectsManager> _hitEffectsManager;
    platform::ObjRef<Core::Perk::PerksHolder> _perksHolder;
    std::shared_ptr<Game::Weapon::ProjectileWeaponFactory> _weaponFactory;  // the weapon fires through it
    bool _aimOnPlayer = false;
    bool _isAlive = true;
    float _hp = 0.0f;
    platform::Vector3 _defaultDirection{0.0f};
    Core::KnockBack _lastKnockback;
    bool _hasLastKnockback = false;
    platform::RoutineHandle _standing;
    int _life = 0;
    bool _switchedOff = false;
    // What the last aim started from and gave.
    bool _aimed = false;
    platform::Vector3 _aimedFrom{0.0f};
    platform::Vector3 _aimedAt{0.0f};
    platform::Quaternion _aimedParentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    platform::Quaternion _aimedLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
