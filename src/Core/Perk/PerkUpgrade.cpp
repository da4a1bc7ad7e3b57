/*
 * Passes a chosen level either to the factory, for a new perk, or to a perk already owned.
 */
#include "Core/Perk/PerkUpgrade.h"

#include "Core/Perk/IPerk.h"
#include "Core/Perk/IPerkFactory.h"

namespace Core::Perk {

std::shared_ptr<IPerk> PerkUpgrade::Create() const {
    if (!perkFactory || !data) return nullptr;
    return perkFactory->CreatePerk(*data);
}

void PerkUpgrade::Upgrade(IPerk& perk) const {
    if (data) perk.Upgrade(*data);
}

}  // namespace Core::Perk
