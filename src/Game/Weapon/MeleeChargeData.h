#pragma once
// A damage volume placed by a melee weapon.

#include "Game/Weapon/ChargeData.h"

namespace Game::Weapon {

class MeleeChargeData : public ChargeData {
public:
    float Angle() const { return _angle; }
    float Range() const { return _range; }

    template <class V>
    void Fields(V& v) {
        ChargeData::Fields(v);
        v("_angle", _angle);
        v("_range", _range);
    }

private:
    float _angle = 0.0f;
    float _range = 0.0f;
};

}  // namespace Game::Weapon
