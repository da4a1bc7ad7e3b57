#pragma once
// The levels of one perk, level 1 first. On first use each level gets the set's name (the perk's id),
// its title (the words on the level-up card), its level number and the number of levels.

#include <string>
#include <typeindex>
#include <vector>

#include "Core/Perk/PerkConfig.h"
#include "platform/assets/Asset.h"

namespace Core::Perk {

class PerkSet : public platform::Asset {
public:
    const std::string& Name() const { return _name; }
    const std::string& Title() const { return _title; }
    bool IsEmpty() const { return _perks.empty(); }
    // The run-time kind of the first level (typeid(void) for an empty set).
    std::type_index PerksType() const;
    const std::vector<PerkConfig*>& Perks() const { return _perks; }
    bool PerksInited() const { return _perksInited; }

    // The level `level` (1-based), or the last one past the end; none for an empty set.
    IPerkData* GetPerkByLevel(int level);
    void InitPerks();

    template <class V>
    void Fields(V& v) {
        v("_perks", _perks);
        v("_name", _name);
        v("_title", _title);
    }

private:
    std::vector<PerkConfig*> _perks;
    std::string _name;
    std::string _title;
    bool _perksInited = false;  // a freshly loaded asset starts uninitialised
};

}  // namespace Core::Perk
