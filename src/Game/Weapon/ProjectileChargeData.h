/*
 * Extends the common charge data with a projectile's tuning values. Code that fires reads them
 * through plain getters, while Fields hands the same members to a visitor under their asset names.
 * Lower bounds are stated in that field list alone, so the getters return whatever is stored.
 */
#pragma once
// A bullet or shell: muzzle effect, penetration, speed, range, spread and explosion.

#include "Game/Weapon/ChargeData.h"
#include "platform/assets/FieldLimits.h"

namespace Game::Weapon {

class ProjectileChargeData : public ChargeData {
public:
    platform::GameObject* ShotEffect() const { return _shotEffect.get(); }
    int Penetration() const { return _penetration; }
    float Speed() const { return _speed; }
    float Range() const { return _range; }  // 0: unlimited
    float Spread() const { return _spread; }
    float SpreadVertical() const { return _spreadVertical; }
    float DamageRadius() const { return _damageRadius; }
    float ExplosionDuration() const { return _explosionDuration; }

    template <class V>
    void Fields(V& v) {
        // The base class lists its own fields first; without this call the visitor would miss what
        // every charge shares.
        ChargeData::Fields(v);
        v("_shotEffect", _shotEffect);
        platform::LimitedField(v, "_penetration", _penetration, platform::AtLeast(0));
        platform::LimitedField(v, "_speed", _speed, platform::AtLeast(0.0f));
        platform::LimitedField(v, "_range", _range, platform::AtLeast(0.0f));
        platform::LimitedField(v, "_spread", _spread, platform::AtLeast(0.0f));
        // Listed without a lower bound, unlike _spread, so callers of SpreadVertical must not
        // assume a value of zero or more.
        v("_spreadVertical", _spreadVertical);
        platform::LimitedField(v, "_damageRadius", _damageRadius, platform::AtLeast(0.0f));
        v("_explosionDuration", _explosionDuration);
    }

private:
    platform::ObjRef<platform::GameObject> _shotEffect;
    int _penetration = 0;
    float _speed = 0.0f;
    float _range = 0.0f;
    float _spread = 0.0f;
    float _spreadVertical = 0.0f;
    float _damageRadius = 1.0f;  // explosion
    float _explosionDuration = 1.0f;
};

}  // namespace Game::Weapon
