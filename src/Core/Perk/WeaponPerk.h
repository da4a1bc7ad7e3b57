#pragma once
// A weapon as a perk: its name, maximum level and icon are those of the description its controller
// holds; each per-frame step is the weapon's firing step.

#include <string>

#include "Core/Perk/IPerk.h"
#include "Game/Weapon/WeaponController.h"
#include "Game/Weapon/WeaponData.h"
#include "platform/scene/ObjRef.h"

namespace Core::Perk {

class WeaponPerk : public IPerk {
public:
    explicit WeaponPerk(Game::Weapon::WeaponController* weapon) : _weapon(weapon) {}

    Game::Weapon::WeaponController* Weapon() const { return _weapon.get(); }

    const std::string& Name() const override;
    int Level() const override { return _level; }
    int MaxLevel() const override;
    const std::string& Icon() const override;
    // The weapon's object goes under `owner`, keeping its local position, rotation and scale.
    void Setup(platform::GameObject& owner) override;
    void Iterate() override;
    // Records the level and sets the weapon up again with this description.
    void Upgrade(IPerkData& perkData) override;
    std::string ToString() const override { return "Core.Perk.WeaponPerk"; }

    void DestroySelf();
    void SetDamageMod(float damageMod);
    // The weapon's current description is a T (or derives from it).
    template <class T>
    bool IsWeaponType() const {
        return dynamic_cast<const T*>(CurrentWeaponData()) != nullptr;
    }
    const Game::Weapon::WeaponData* CurrentWeaponData() const;

private:
    int _level = 0;
    platform::ObjRef<Game::Weapon::WeaponController> _weapon;
};

}  // namespace Core::Perk
