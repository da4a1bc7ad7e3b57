/*
 * Presents a weapon controller as a perk by forwarding firing, damage and set-up to it. The level
 * is kept here, while name, maximum level and icon are read from the controller's current
 * description on each call. With no controller the forwarding calls do nothing and the readers
 * return an empty name or zero.
 */
#include "Core/Perk/WeaponPerk.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace Core::Perk {

namespace {
// Shared by Name and Icon, which return references and so need a string that outlives the call.
const std::string kNoWeapon;
}

const Game::Weapon::WeaponData* WeaponPerk::CurrentWeaponData() const {
    const Game::Weapon::WeaponController* weapon = _weapon.get();
    return weapon ? weapon->weaponData : nullptr;
}

const std::string& WeaponPerk::Name() const {
    const Game::Weapon::WeaponData* data = CurrentWeaponData();
    return data ? data->Name() : kNoWeapon;
}

int WeaponPerk::MaxLevel() const {
    const Game::Weapon::WeaponData* data = CurrentWeaponData();
    return data ? data->MaxLevel() : 0;
}

const std::string& WeaponPerk::Icon() const {
    const Game::Weapon::WeaponData* data = CurrentWeaponData();
    return data ? data->Icon() : kNoWeapon;
}

void WeaponPerk::Setup(platform::GameObject& owner) {
    if (Game::Weapon::WeaponController* weapon = _weapon.get()) {
        weapon->transform().SetParent(&owner.transform(), false);
    }
}

void WeaponPerk::Iterate() {
    if (Game::Weapon::WeaponController* weapon = _weapon.get()) weapon->ProcessFiring();
}

void WeaponPerk::Upgrade(IPerkData& perkData) {
    _level = perkData.Level();
    auto* data = dynamic_cast<Game::Weapon::WeaponData*>(&perkData);
    if (!data) {
        platform::Log::Error("Weapon perk upgraded with " + perkData.ToString() +
                             ", which is no weapon data");
        return;
    }
    // The description is passed on as non-const, and the controller gets it only after the type
    // check above.
    if (Game::Weapon::WeaponController* weapon = _weapon.get()) weapon->Setup(*data);
}

void WeaponPerk::DestroySelf() {
    // The whole scene object is destroyed, not just the controller; the perk itself stays in any
    // list that holds it.
    if (Game::Weapon::WeaponController* weapon = _weapon.get()) platform::Destroy(weapon->gameObject());
}

void WeaponPerk::SetDamageMod(float damageMod) {
    if (Game::Weapon::WeaponController* weapon = _weapon.get()) weapon->SetDamageMod(damageMod);
}

}  // namespace Core::Perk
