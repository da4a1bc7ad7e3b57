#pragma once
// What a weapon fires: a bullet, a shell or a damage volume. A charge carries its description, deals
// damage once per target body (unless told otherwise) and knocks back, raises its hit events, and
// removes itself at the end of its lifetime through a destroy action that a pool can replace.

#include <cstdint>
#include <functional>
#include <cstddef>
#include <vector>

#include "Game/Weapon/ChargeData.h"
#include "platform/core/Event.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

class DamageReceiver;

namespace platform {
class Collider;
}

namespace Game::Weapon {

class ChargeController : public platform::Behaviour {
public:
    using DestroyBehaviour = std::function<void(platform::GameObject&)>;

    // Every damaging hit.
    platform::Event<> Damaged;
    // The first damaging hit of this charge.
    platform::Event<> FirstDamaged;

    bool Silent() const { return _silent; }
    void SetSilent(bool silent) { _silent = silent; }
    float DamageMod() const { return _damageMod; }
    void SetDamageMod(float damageMod) { _damageMod = damageMod; }

    virtual const Weapon::ChargeData* ChargeData() const = 0;
    // Called before every launch; the charge is reset for it.
    virtual void SetChargeData(const Weapon::ChargeData& chargeData) = 0;
    // Moves the charge to a world position.
    virtual void SetStartPosition(const platform::Vector3& position);
    // The launch direction; a bullet flies along it (with its spread), other charges ignore it.
    virtual void SetDirection(const platform::Vector3& /*direction*/) {}
    virtual void ResetState();
    virtual void FireInternal() = 0;
    // Stops the charge's timers and hands it to its destroy action (a pool's release, or destruction).
    virtual void DestroySelf();
    // Starts the lifetime: the charge removes itself Lifetime seconds of game time from now.
    virtual void CheckLifetime();
    // Damage and knockback for a contact with `other`; a zero direction pushes away from the charge.
    virtual void DoDamage(platform::Collider& other, platform::Vector3 knockbackDirection);

    // FireInternal, then the lifetime.
    void Fire();
    void OverrideDestroy(DestroyBehaviour destroyBehaviour) {
        _destroyBehaviour = std::move(destroyBehaviour);
    }
    bool CheckLayerCollision(const platform::GameObject& object) const;
    bool CheckLayerCollision(int layer) const;
    // The obstacle effect at the point of `other` nearest to the charge, turned to the surface there.
    void SpawnHitEffectObstacle(platform::Collider& other);

    int damagedCount() const { return _damagedCount; }
    bool lifetimeRunning() const { return _lifetimeRunning; }

    void Update() override;
    void OnDisable() override;

protected:
    // Room for `count` damaged target groups in one flight (a blast reaches a crowd at once).
    void MakeRoomForDamaged(std::size_t count) { _damagedObjects.reserve(count); }
    ChargeController();
    bool TryDamage(DamageReceiver& receiver);

private:
    bool _silent = false;
    float _damageMod = 0.0f;
    int _damagedCount = 0;
    DestroyBehaviour _destroyBehaviour = [](platform::GameObject& object) { platform::Destroy(object); };
    std::vector<platform::ObjRef<platform::GameObject>> _damagedObjects;
    // The lifetime is a game-time deadline tested once per frame, as a routine waiting that long would
    // be, without a routine's allocations for every shot.
    bool _lifetimeRunning = false;
    double _lifetimeEnd = 0.0;
    int _lifetimeStartFrame = 0;
};

}  // namespace Game::Weapon
