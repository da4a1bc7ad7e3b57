/*
 * Answers for its name, level and icon from the level data it currently points to, and passes each
 * new level's increment on to the hero.
 */
#include "Core/Perk/PlayerPerk.h"

#include "Core/Perk/IPerkData.h"
#include "Core/Perk/PlayerPerkData.h"
#include "gameplay/Player.h"
#include "platform/core/Log.h"

namespace Core::Perk {

namespace {
// Name and Icon return references, so the answer without data must outlive the call.
const std::string kNone;
}

PlayerPerk::PlayerPerk(Player* player, IPerkData* perkData) : _player(player), _perkData(perkData) {}

const std::string& PlayerPerk::Name() const {
    return _perkData ? _perkData->Name() : kNone;
}
int PlayerPerk::Level() const {
    return _perkData ? _perkData->Level() : 0;
}
int PlayerPerk::MaxLevel() const {
    return _perkData ? _perkData->MaxLevel() : 0;
}
const std::string& PlayerPerk::Icon() const {
    return _perkData ? _perkData->Icon() : kNone;
}

void PlayerPerk::Upgrade(IPerkData& perkData) {
    _perkData = &perkData;
    const auto* data = dynamic_cast<const PlayerPerkData*>(&perkData);
    if (!data) {
        platform::Log::Error("Player perk upgraded with " + perkData.ToString() +
                             ", which is no player perk data");
        return;
    }
    // Nothing here remembers earlier increments: applying the same level twice passes its
    // increment on twice.
    if (Player* player = _player.get()) player->UpgradeParameters(data->UpgradeParameters());
}

}  // namespace Core::Perk
