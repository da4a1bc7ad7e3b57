#pragma once
// One weapon in the scene: its current description, its charge placement, its magazine and reload
// timer, and the damage multiplier it hands to its charges. The firing step and the weapon's events
// come with the charge factories; until then a weapon holds its state and reloads but fires nothing.

#include "Game/Weapon/ChargeInitializer.h"
#include "Game/Weapon/WeaponData.h"
#include "platform/scene/Behaviour.h"

namespace Game::Weapon {

class WeaponController : public platform::Behaviour {
public:
    WeaponData* weaponData = nullptr;

    // Takes a (new) description: builds its charge placement for this object and starts a reload.
    void Setup(WeaponData& data);
    void StartReloading();
    void EndReloading();
    // The per-frame firing step, called through the weapon's perk.
    void ProcessFiring();

    void SetDamageMod(float damageMod) { _damageMod = damageMod; }
    void SetPreFireDelay(float delay) { _preFireDelay = delay; }
    float damageMod() const { return _damageMod; }
    float preFireDelay() const { return _preFireDelay; }
    bool isReloading() const { return _isReloading; }
    int remainingCharges() const { return _remainingCharges; }
    const ChargeInitializer& chargeInitializer() const { return _chargeInitializer; }

    std::string TypeName() const override { return "WeaponController"; }

private:
    ChargeInitializer _chargeInitializer;
    float _reloadEndTime = 0.0f;
    float _damageMod = 0.0f;
    int _remainingCharges = 0;
    bool _isReloading = false;
    float _preFireDelay = 0.2f;
};

}  // namespace Game::Weapon
