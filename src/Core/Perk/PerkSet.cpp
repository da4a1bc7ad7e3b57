/*
 * Numbers the levels of one perk by their place in the list and looks a level up by number,
 * stamping the shared level assets on the first lookup.
 */
#include "Core/Perk/PerkSet.h"

#include <algorithm>

namespace Core::Perk {

std::type_index PerkSet::PerksType() const {
    if (_perks.empty() || !_perks.front()) return std::type_index(typeid(void));
    const PerkConfig& first = *_perks.front();
    return std::type_index(typeid(first));
}

void PerkSet::InitPerks() {
    const int count = static_cast<int>(_perks.size());
    for (int i = 0; i < count; ++i) {
        PerkConfig* perk = _perks[static_cast<std::size_t>(i)];
        if (!perk) continue;
        perk->SetName(_name);
        // An empty set title leaves each level's own title standing.
        if (!_title.empty()) perk->SetTitle(_title);
        perk->SetLevel(i + 1);
        perk->SetMaxLevel(count);
    }
    _perksInited = true;
}

IPerkData* PerkSet::GetPerkByLevel(int level) {
    if (!_perksInited) InitPerks();
    if (_perks.empty()) return nullptr;
    const long long last = static_cast<long long>(_perks.size()) - 1;
    // With three levels, level 0 gives index 0 and level 5 gives index 2.
    const long long index = std::clamp(static_cast<long long>(level) - 1, 0LL, last);
    return _perks[static_cast<std::size_t>(index)];
}

}  // namespace Core::Perk
