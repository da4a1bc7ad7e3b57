#pragma once
// The counts of one level for the level-end panel, and the hero's perk list by reference.

#include <memory>
#include <vector>

namespace Core::Perk {
class IPerk;
using PerkList = std::vector<std::shared_ptr<IPerk>>;
}  // namespace Core::Perk

namespace Game::GameStats {

struct GameStatsData {
    int killCount = 0;
    int totalShotCount = 0;
    int totalHitsCount = 0;
    int hitShotsCount = 0;
    int headshotCount = 0;
    // The hero's own list (not a copy): later changes show. None until the hero sets it.
    std::shared_ptr<Core::Perk::PerkList> playerPerks;
};

}  // namespace Game::GameStats
