#include "Core/Perk/PlayerPerkFactory.h"

#include "Core/Perk/IPerkData.h"
#include "Core/Perk/PlayerPerk.h"
#include "gameplay/Player.h"

namespace Core::Perk {

PlayerPerkFactory::PlayerPerkFactory(Player* player) : _player(player) {}

PerkUpgrade PlayerPerkFactory::CreatePerkUpgrade(IPerkData& perkData) {
    return PerkUpgrade{perkData.Name(), &perkData, this};
}

std::shared_ptr<IPerk> PlayerPerkFactory::CreatePerk(IPerkData& perkData) {
    auto perk = std::make_shared<PlayerPerk>(_player.get(), &perkData);
    perk->Upgrade(perkData);
    return perk;
}

}  // namespace Core::Perk
