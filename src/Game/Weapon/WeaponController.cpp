#include "Game/Weapon/WeaponController.h"

#include "platform/core/Time.h"

namespace Game::Weapon {

void WeaponController::Setup(WeaponData& data) {
    weaponData = &data;
    _chargeInitializer = data.CreateInitializer(gameObject());
    StartReloading();
}

void WeaponController::StartReloading() {
    _isReloading = true;
    _reloadEndTime = platform::Time::time() + (weaponData ? weaponData->ReloadTime() : 0.0f);
}

void WeaponController::EndReloading() {
    _remainingCharges = weaponData ? weaponData->Charges() : 0;
    _reloadEndTime = platform::Time::time();
    _isReloading = false;
}

void WeaponController::ProcessFiring() {
    if (!_isReloading) return;
    if (_reloadEndTime - platform::Time::time() > 0.0f) return;
    EndReloading();
}

}  // namespace Game::Weapon
