#pragma once
// A weapon that fires bullets along a launch direction, relative to its muzzle or absolute.

#include "Game/Weapon/ProjectileChargeData.h"
#include "Game/Weapon/WeaponData.h"
#include "platform/core/Math.h"

namespace Game::Weapon {

class ProjectileWeaponData : public WeaponData {
public:
    const platform::Vector3& Direction() const { return _direction; }
    bool AbsoluteDirection() const { return _absoluteDirection; }
    const Weapon::ChargeData& ChargeData() const override { return _chargeData; }
    const ProjectileChargeData& ProjectileCharge() const { return _chargeData; }

    // Each charge leaves from the muzzle's world position along LaunchDirection, with its spread.
    ChargeInitializer CreateInitializer(platform::GameObject& weaponObject) const override;
    // The launch direction for a muzzle as it is placed now: Direction, turned by the muzzle's world
    // rotation unless it is absolute.
    platform::Vector3 LaunchDirection(const platform::Transform& muzzle) const;

    template <class V>
    void Fields(V& v) {
        WeaponData::Fields(v);
        v("_direction", _direction);
        v("_absoluteDirection", _absoluteDirection);
        v("_chargeData", _chargeData);
    }

private:
    platform::Vector3 _direction{0.0f, 0.0f, 1.0f};
    bool _absoluteDirection = false;
    ProjectileChargeData _chargeData;
};

}  // namespace Game::Weapon
