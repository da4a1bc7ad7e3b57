#pragma once
// The perks of one owner (the hero, or an armed enemy): drives them every frame, finds them by name,
// and applies an upgrade by raising the level of the perk of that name or creating it.

#include <memory>
#include <string>
#include <vector>

#include "Core/Perk/IPerk.h"
#include "Core/Perk/IPerkData.h"
#include "Core/Perk/PerkUpgrade.h"
#include "Core/Perk/WeaponPerk.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"

namespace Core::Perk {

using PerkList = std::vector<std::shared_ptr<IPerk>>;

class PerksHolder : public platform::Behaviour {
public:
    platform::Event<IPerk&> Created;
    platform::Event<IPerkData&> Upgraded;
    platform::Event<IPerkData&> BeforeCreate;
    platform::Event<IPerkData&> BeforeUpgrade;

    void HandleUpgrade(const PerkUpgrade& perkUpgrade);
    bool Contains(const std::string& perkName) const;
    int GetLevelByName(const std::string& perkName) const;
    bool IsPerkOnMaxLevel(const std::string& perkName) const;
    // The list itself; whoever keeps it sees later changes.
    const std::shared_ptr<PerkList>& GetPerks() const { return _perks; }
    // Perks that are weapons whose current description is a T (or derives from it).
    template <class T>
    int PerksCountByDataType() const;
    void ResetPerks();
    // Room for `count` perks, so that gaining them (a level-up's new perk) costs the list nothing.
    void MakeRoomFor(std::size_t count) { _perks->reserve(count); }

    void Update() override { IterateAllPerks(); }

    std::string TypeName() const override { return "PerksHolder"; }

protected:
    IPerk* FindPerkByName(const std::string& perkName) const;
    void IterateAllPerks();

private:
    std::shared_ptr<PerkList> _perks = std::make_shared<PerkList>();
};

template <class T>
int PerksHolder::PerksCountByDataType() const {
    int count = 0;
    for (const auto& perk : *_perks) {
        const auto* weapon = dynamic_cast<const WeaponPerk*>(perk.get());
        if (weapon && weapon->IsWeaponType<T>()) ++count;
    }
    return count;
}

}  // namespace Core::Perk
