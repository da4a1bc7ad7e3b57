#pragma once
// A weapon level as a content asset: fire rate, magazine, reload, the weapon model, the charge it
// fires, and how each charge is placed when it leaves the weapon. A weapon is a perk, so this is a
// perk level too.

#include <string>
#include <string_view>

#include "Core/Perk/PerkConfig.h"
#include "Game/Weapon/ChargeData.h"
#include "Game/Weapon/ChargeInitializer.h"
#include "platform/assets/FieldLimits.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace Game::Weapon {

class WeaponData : public Core::Perk::PerkConfig {
public:
    // The child object charges leave from.
    static constexpr std::string_view MuzzleName = "Muzzle";

    platform::GameObject* WeaponTemplate() const { return _weaponTemplate.get(); }
    int Charges() const { return _charges; }
    float ShotDelay() const { return _shotDelay; }
    float ReloadTime() const { return _reloadTime; }

    virtual const Weapon::ChargeData& ChargeData() const = 0;
    // The most charges of one such weapon that can be out at once, each living its Lifetime (with a
    // frame or two to spare), firing as fast as its delay and magazine allow: what a charge pool is
    // warmed from.
    int MostChargesOut() const;
    // The placement callback for charges fired by the weapon on `weaponObject`: each charge moves to
    // the launch point's world position at the moment of the shot.
    virtual ChargeInitializer CreateInitializer(platform::GameObject& weaponObject) const;

    // `parent` itself when its name is `name`, else the first match depth-first through the children.
    static platform::Transform* FindRecursively(platform::Transform& parent, std::string_view name);

    template <class V>
    void Fields(V& v) {
        PerkConfig::Fields(v);
        v("_weaponTemplate", _weaponTemplate);
        platform::LimitedField(v, "_charges", _charges, platform::AtLeast(0));
        platform::LimitedField(v, "_shotDelay", _shotDelay, platform::AtLeast(0.0f));
        platform::LimitedField(v, "_reloadTime", _reloadTime, platform::AtLeast(0.0f));
    }

protected:
    WeaponData() = default;
    // The weapon's muzzle; the weapon object itself (after an error) when it has none.
    platform::Transform& FindMuzzle(platform::GameObject& weaponObject) const;

private:
    platform::ObjRef<platform::GameObject> _weaponTemplate;
    int _charges = 1;
    float _shotDelay = 0.0f;
    float _reloadTime = 1.0f;
};

}  // namespace Game::Weapon
