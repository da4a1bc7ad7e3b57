#pragma once
// One weapon in the scene: its current description, its charge placement, its magazine and reload
// timer, and the damage multiplier it hands to its charges. Its owner's perk holder calls
// ProcessFiring once per frame; the weapon decides how many charges leave in that frame.

#include <string>

#include "Game/Weapon/ChargeInitializer.h"
#include "Game/Weapon/WeaponData.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"

namespace Game::Weapon {

class IChargeFactory;

class WeaponController : public platform::Behaviour {
public:
    // Once before each shot, when the time left until it falls to the pre-fire delay or below.
    platform::Event<> PreFire;
    // After every charge fired.
    platform::Event<> Fired;
    // Its subscribers are attached to every charge's Damaged (each damaging hit).
    platform::Event<> ChargeDamaged;
    // Its subscribers are attached to every charge's FirstDamaged (the first damaging hit of a charge).
    platform::Event<> ChargeFirstDamaged;

    WeaponData* weaponData = nullptr;
    // Without one the weapon reloads but fires nothing.
    IChargeFactory* chargeFactory = nullptr;

    // Takes a (new) description: builds its charge placement for this object and starts a reload.
    void Setup(WeaponData& data);
    void StartReloading();
    void EndReloading();
    // The per-frame firing step, called through the weapon's perk.
    void ProcessFiring();
    // One charge at once when the magazine holds one, with no timing or reload.
    void PullTheTrigger(bool silent);

    void SetDamageMod(float damageMod) { _damageMod = damageMod; }
    void SetPreFireDelay(float delay) { _preFireDelay = delay; }
    float damageMod() const { return _damageMod; }
    float preFireDelay() const { return _preFireDelay; }
    bool isReloading() const { return _isReloading; }
    int remainingCharges() const { return _remainingCharges; }
    float lastShotTime() const { return _lastShotTime; }
    const ChargeInitializer& chargeInitializer() const { return _chargeInitializer; }

    std::string TypeName() const override { return "WeaponController"; }

private:
    // How many charges leave in a frame `elapsed` seconds after the last one, at time `now`.
    int ChargesThisFrame(float now, float elapsed) const;
    void Fire(bool silent);

    ChargeInitializer _chargeInitializer;
    float _lastShotTime = 0.0f;
    float _reloadEndTime = 0.0f;
    float _damageMod = 0.0f;
    int _remainingCharges = 0;
    bool _isReloading = false;
    float _preFireDelay = 0.2f;
    bool _preFireWaiting = true;
};

}  // namespace Game::Weapon
