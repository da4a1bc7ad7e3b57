#pragma once
// A weapon that places a damage volume at its launch point.

#include "Game/Weapon/MeleeChargeData.h"
#include "Game/Weapon/WeaponData.h"

namespace Game::Weapon {

class MeleeWeaponData : public WeaponData {
public:
    const Weapon::ChargeData& ChargeData() const override { return _chargeData; }
    const MeleeChargeData& MeleeCharge() const { return _chargeData; }

    template <class V>
    void Fields(V& v) {
        WeaponData::Fields(v);
        v("_chargeData", _chargeData);
    }

private:
    MeleeChargeData _chargeData;
};

}  // namespace Game::Weapon
