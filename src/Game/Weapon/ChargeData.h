/*
 * Holds the settings that a ChargeController reads during launch and contacts. Values enter
 * through Fields, which shows each member to a visitor under its stored name, and the public
 * getters only read them. Controllers keep a pointer to this data instead of a copy, so it must
 * outlive their use of it.
 */
#pragma once
// What a weapon fires, stored inline in the weapon's description: damage, knockback, lifetime, the
// charge's template and its hit effects.

#include "platform/assets/FieldLimits.h"
#include "platform/core/Layers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace Game::Weapon {

class ChargeData {
public:
    // Besides safe deletion through the base, a virtual member is what allows BulletController to
    // dynamic_cast to its own kind of data.
    virtual ~ChargeData() = default;

    platform::LayerMask CollisionLayerMask() const { return _collisionLayerMask; }
    float Damage() const { return _damage; }
    bool OneObjectOneDamage() const { return _oneObjectOneDamage; }
    float KnockbackChance() const { return _knockbackChance; }
    float KnockbackPower() const { return _knockbackPower; }
    float Size() const { return _size; }
    float Lifetime() const { return _lifetime; }
    platform::GameObject* Template() const { return _template.get(); }
    platform::GameObject* HitEffectEnemy() const { return _hitEffectEnemy.get(); }
    platform::GameObject* HitEffectObstacle() const { return _hitEffectObstacle.get(); }

    // One uniform draw r in [0, 1]: true with value = KnockbackPower when r < KnockbackChance,
    // otherwise false with value = 0.
    virtual bool RollKnockback(float& value) const;

    // A template cannot be virtual, so a call through a ChargeData reference visits these members
    // only, not those of a derived class.
    template <class V>
    void Fields(V& v) {
        v("_collisionLayerMask", _collisionLayerMask);
        platform::LimitedField(v, "_damage", _damage, platform::AtLeast(0.0f));
        v("_oneObjectOneDamage", _oneObjectOneDamage);
        v("_knockbackChance", _knockbackChance);
        v("_knockbackPower", _knockbackPower);
        platform::LimitedField(v, "_size", _size, platform::AtLeast(0.01f));
        platform::LimitedField(v, "_lifetime", _lifetime, platform::AtLeast(0.0f));
        v("_template", _template);
        v("_hitEffectEnemy", _hitEffectEnemy);
        v("_hitEffectObstacle", _hitEffectObstacle);
    }

protected:
    // Protected, so that outside code can neither create a bare ChargeData nor slice a derived
    // object by copying its base part.
    ChargeData() = default;
    ChargeData(const ChargeData&) = default;
    ChargeData& operator=(const ChargeData&) = default;

private:
    platform::LayerMask _collisionLayerMask;
    float _damage = 0.0f;
    bool _oneObjectOneDamage = true;
    // By default each draw below 1 succeeds, but with power 0 the resulting push is a zero vector.
    float _knockbackChance = 1.0f;
    float _knockbackPower = 0.0f;
    float _size = 1.0f;
    float _lifetime = 5.0f;
    platform::ObjRef<platform::GameObject> _template;
    platform::ObjRef<platform::GameObject> _hitEffectEnemy;
    platform::ObjRef<platform::GameObject> _hitEffectObstacle;
};

}  // namespace Game::Weapon
