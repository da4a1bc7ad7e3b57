/*
 * Arms a stand with one weapon per usable entry and keeps them running. Start picks each set's
 * data at the chosen level, has the matching factory build a perk and stores it; Update then
 * iterates the stored perks every frame.
 */
#include "Game/Weapon/WeaponStand.h"

#include "Core/Perk/WeaponPerk.h"
#include "Game/Weapon/ArtilleryWeaponData.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "platform/core/Log.h"

namespace Game::Weapon {

WeaponFactory& WeaponStand::FactoryFor(const WeaponData& data) {
    if (dynamic_cast<const ArtilleryWeaponData*>(&data)) return _artillery;
    if (dynamic_cast<const ProjectileWeaponData*>(&data)) return _projectiles;
    return _melee;
}

void WeaponStand::Start() {
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        Core::Perk::PerkSet* set = weapons[i];
        auto* data = set ? dynamic_cast<WeaponData*>(set->GetPerkByLevel(level)) : nullptr;
        if (!data) {
            platform::Log::Error("Weapon stand: entry " + std::to_string(i) + " is no weapon perk set", this);
            continue;
        }
        // Anchors pair with weapons by index; a short list or an empty slot falls back to the
        // stand itself.
        platform::GameObject* anchor = i < anchors.size() ? anchors[i].get() : nullptr;
        data->SetParent(anchor ? anchor : &gameObject());
        auto perk = FactoryFor(*data).CreatePerk(*data);
        // CreateWeaponController reads the parent from the data, so it is set just for the call
        // and cleared before the data is used elsewhere.
        data->SetParent(nullptr);
        if (auto* weapon = dynamic_cast<Core::Perk::WeaponPerk*>(perk.get())) weapon->SetDamageMod(damageMod);
        if (perk) _perks.push_back(std::move(perk));
    }
}

void WeaponStand::Update() {
    for (const auto& perk : _perks)
        perk->Iterate();
}

}  // namespace Game::Weapon
