#pragma once
// Builds a weapon in the scene from its description.

namespace Game::Weapon {

class WeaponController;
class WeaponData;

class IWeaponControllerFactory {
public:
    virtual ~IWeaponControllerFactory() = default;
    virtual WeaponController* CreateWeaponController(WeaponData& weaponData) = 0;
};

}  // namespace Game::Weapon
