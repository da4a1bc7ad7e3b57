#pragma once
// Weapons that belong to no hero: each perk set's chosen level is built by the factory of its kind under
// its anchor, and fired every frame. The firing range mounts the hero's weapons with it, so they can be
// seen and timed on their own.

#include <memory>
#include <vector>

#include "Core/Perk/IPerk.h"
#include "Core/Perk/PerkSet.h"
#include "Game/Weapon/WeaponFactory.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace Game::Weapon {

class WeaponStand : public platform::Behaviour {
public:
    std::vector<Core::Perk::PerkSet*> weapons;
    // Where each weapon hangs, by position in `weapons`; the stand's own object past the list's end.
    std::vector<platform::ObjRef<platform::GameObject>> anchors;
    int level = 1;
    float damageMod = 1.0f;

    const std::vector<std::shared_ptr<Core::Perk::IPerk>>& perks() const { return _perks; }

    void Start() override;
    void Update() override;

    std::string TypeName() const override { return "WeaponStand"; }

    template <class V>
    void Fields(V& v) {
        v("weapons", weapons);
        v("anchors", anchors);
        v("level", level);
        v("damageMod", damageMod);
    }

private:
    WeaponFactory& FactoryFor(const WeaponData& data);

    ProjectileWeaponFactory _projectiles;
    ArtilleryWeaponFactory _artillery;
    WeaponFactory _melee;
    std::vector<std::shared_ptr<Core::Perk::IPerk>> _perks;
};

}  // namespace Game::Weapon
