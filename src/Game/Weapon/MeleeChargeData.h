/*
 * Extends the common charge data with an angle and a range, both zero by default and both listed
 * for the field visitor with zero as their lowest allowed value.
 */
#pragma once
// A damage volume placed by a melee weapon.

#include "Game/Weapon/ChargeData.h"
#include "platform/assets/FieldLimits.h"

namespace Game::Weapon {

class MeleeChargeData : public ChargeData {
public:
    float Angle() const { return _angle; }
    float Range() const { return _range; }

    template <class V>
    void Fields(V& v) {
        ChargeData::Fields(v);
        platform::LimitedField(v, "_angle", _angle, platform::AtLeast(0.0f));
        platform::LimitedField(v, "_range", _range, platform::AtLeast(0.0f));
    }

private:
    float _angle = 0.0f;
    float _range = 0.0f;
};

}  // namespace Game::Weapon
