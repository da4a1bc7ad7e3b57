#pragma once
// Makes upgrades and perks of one kind from level descriptions.

#include <memory>

#include "Core/Perk/PerkUpgrade.h"

namespace Core::Perk {

class IPerk;
class IPerkData;

class IPerkFactory {
public:
    virtual ~IPerkFactory() = default;
    virtual PerkUpgrade CreatePerkUpgrade(IPerkData& perkData) = 0;
    virtual std::shared_ptr<IPerk> CreatePerk(IPerkData& perkData) = 0;
};

}  // namespace Core::Perk
