#pragma once
// Makes hero-parameter upgrades and perks for one hero.

#include <cstddef>
#include <memory>
#include <vector>

#include "Core/Perk/IPerkFactory.h"
#include "platform/scene/ObjRef.h"

class Player;

namespace Core::Perk {

class PlayerPerk;

class PlayerPerkFactory : public IPerkFactory {
public:
    explicit PlayerPerkFactory(Player* player);

    PerkUpgrade CreatePerkUpgrade(IPerkData& perkData) override;
    // A new perk for the hero with the first level's increment applied: one made before that nobody
    // holds any more, or a new one.
    std::shared_ptr<IPerk> CreatePerk(IPerkData& perkData) override;
    // Makes perks until `count` are kept, so that that many can be gained in play without allocating
    // (made when a level loads: a run holds at most one of each hero bonus).
    void MakeRoomFor(std::size_t count);

private:
    platform::ObjRef<Player> _player;
    // Every perk this factory made; one held only here is free to be handed out again.
    std::vector<std::shared_ptr<PlayerPerk>> _made;
};

}  // namespace Core::Perk
