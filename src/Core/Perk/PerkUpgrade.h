#pragma once
// A chosen upgrade: the perk's name, the level to apply and the factory that can create the perk.

#include <memory>
#include <string>

namespace Core::Perk {

class IPerk;
class IPerkData;
class IPerkFactory;

struct PerkUpgrade {
    std::string name;
    IPerkData* data = nullptr;
    IPerkFactory* perkFactory = nullptr;

    // A new perk at this level, made by the factory; none without a factory or data.
    std::shared_ptr<IPerk> Create() const;
    // Applies this level to a perk the owner already has.
    void Upgrade(IPerk& perk) const;
};

}  // namespace Core::Perk
