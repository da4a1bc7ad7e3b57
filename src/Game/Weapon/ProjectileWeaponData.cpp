/*
 * Works out where a projectile weapon's charges start and which way they go. The initializer it
 * builds runs once per charge and reads the muzzle at that moment, so a turning weapon aims each
 * shot afresh.
 */
#include "Game/Weapon/ProjectileWeaponData.h"

#include "Game/Weapon/ChargeController.h"
#include "platform/scene/Transform.h"

namespace Game::Weapon {

platform::Vector3 ProjectileWeaponData::LaunchDirection(const platform::Transform& muzzle) const {
    if (_absoluteDirection) return _direction;
    return muzzle.rotation() * _direction;
}

ChargeInitializer ProjectileWeaponData::CreateInitializer(platform::GameObject& weaponObject) const {
    platform::ObjRef<platform::Transform> muzzle(&FindMuzzle(weaponObject));
    // Direction and flag are copied into the callback, so later changes to this data need a new
    // initializer to take effect.
    return ChargeInitializer(
        [muzzle, direction = _direction, absolute = _absoluteDirection](ChargeController& charge) {
            platform::Transform* at = muzzle.get();
            if (!at) return;  // the weapon is gone
            const platform::Vector3 launch = absolute ? direction : at->rotation() * direction;
            charge.SetStartPosition(at->position());
            charge.SetDirection(launch);
        });
}

}  // namespace Game::Weapon
