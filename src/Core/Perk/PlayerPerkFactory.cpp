/*
 * Makes hero perks from a pool of its own, reusing one that nobody else holds before it allocates
 * another.
 */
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
    std::shared_ptr<PlayerPerk> perk;
    for (const std::shared_ptr<PlayerPerk>& made : _made) {
        // A count of one means that only _made still holds the perk.
        if (made.use_count() == 1) {
            perk = made;
            break;
        }
    }
    if (perk) {
        *perk = PlayerPerk(_player.get(), &perkData);
    } else {
        perk = _made.emplace_back(std::make_shared<PlayerPerk>(_player.get(), &perkData));
    }
    // The constructor only stores the data; this call passes on the first increment, so a caller
    // must not upgrade a new perk again for the same level.
    perk->Upgrade(perkData);
    return perk;
}

void PlayerPerkFactory::MakeRoomFor(std::size_t count) {
    _made.reserve(count);
    while (_made.size() < count)
        _made.push_back(std::make_shared<PlayerPerk>(_player.get(), nullptr));
}

}  // namespace Core::Perk
