#pragma once
// Makes hero-parameter upgrades and perks for one hero.

#include <memory>

#include "Core/Perk/IPerkFactory.h"
#include "platform/scene/ObjRef.h"

class Player;

namespace Core::Perk {

class PlayerPerkFactory : public IPerkFactory {
public:
    explicit PlayerPerkFactory(Player* player);

    PerkUpgrade CreatePerkUpgrade(IPerkData& perkData) override;
    // A new perk for the hero with the first level's increment applied.
    std::shared_ptr<IPerk> CreatePerk(IPerkData& perkData) override;

private:
    platform::ObjRef<Player> _player;
};

}  // namespace Core::Perk
