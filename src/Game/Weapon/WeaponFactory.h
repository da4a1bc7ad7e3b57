#pragma once
// Makes weapons: builds the weapon object and its controller from a description, wraps it as a perk so
// that weapons are gained and levelled like any other perk, and makes the charges it fires. This base
// takes every charge from the charge pool starting as a fresh copy of the charge template would (a
// copy, which removal destroys, only in a scene without a pool manager); the subclasses take bullets
// and shells from the pool as they were left, or damage volumes as this base does. The handlers added here are attached to every
// weapon the factory builds.

#include <functional>
#include <memory>

#include "Core/Perk/IPerkFactory.h"
#include "Game/Weapon/IChargeFactory.h"
#include "Game/Weapon/IWeaponControllerFactory.h"
#include "platform/core/Event.h"
#include "platform/scene/GameObject.h"

namespace Game::Weapon {

class WeaponFactory : public IChargeFactory,
                      public Core::Perk::IPerkFactory,
                      public IWeaponControllerFactory {
public:
    ChargeController* CreateCharge(const ChargeData& chargeData) override;
    Core::Perk::PerkUpgrade CreatePerkUpgrade(Core::Perk::IPerkData& perkData) override;
    // A weapon perk around a new controller, at the level of `perkData` (a WeaponData).
    std::shared_ptr<Core::Perk::IPerk> CreatePerk(Core::Perk::IPerkData& perkData) override;
    WeaponController* CreateWeaponController(WeaponData& weaponData) override;

    void AddFireHandler(std::function<void()> onFired) { _onFired += std::move(onFired); }
    void AddHitHandler(std::function<void()> onHit) { _onHit += std::move(onHit); }
    void AddFirstHitPerShotHandler(std::function<void()> onFirstHit) {
        _onFirstHitPerShot += std::move(onFirstHit);
    }

protected:
    // The template's copy at its own placement, at the root of the scene; nullptr (logged) without one.
    static platform::GameObject* CopyTemplate(const ChargeData& chargeData);
    // The pool's copy of the template; nullptr (logged) without a template or a pool manager.
    static platform::GameObject* TakeFromPool(const ChargeData& chargeData);
    // The pool's copy placed as a fresh copy would be; a fresh copy itself without a pool manager.
    static platform::GameObject* TakeCopyFromPool(const ChargeData& chargeData);
    // The charge component of type T on `object`; nullptr (logged) when it has none.
    template <class T>
    static T* ChargeOf(platform::GameObject* object);

private:
    platform::Event<> _onFired;
    platform::Event<> _onHit;
    platform::Event<> _onFirstHitPerShot;
};

// Bullets from the charge pool, each given a provisional aim (one spread draw) that its weapon's
// placement replaces.
class ProjectileWeaponFactory : public WeaponFactory {
public:
    ChargeController* CreateCharge(const ChargeData& chargeData) override;
};

// Shells from the charge pool.
class ArtilleryWeaponFactory : public WeaponFactory {
public:
    ChargeController* CreateCharge(const ChargeData& chargeData) override;
};

// Damage volumes from the charge pool, each starting as a fresh copy of the charge template would.
class AreaWeaponFactory : public WeaponFactory {
public:
    ChargeController* CreateCharge(const ChargeData& chargeData) override;
};

}  // namespace Game::Weapon
