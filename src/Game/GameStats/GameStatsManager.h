#pragma once
// Counts kills, shots, hits and headshots during a level and keeps the hero's perk list for the level-end
// panel. One per process, created on first use; reset at every level start.

#include <memory>

#include "Game/GameStats/GameStatsData.h"

namespace Game::GameStats {

class GameStatsManager {
public:
    static GameStatsManager& Instance();

    void AddKill() { ++_statsData.killCount; }
    void AddShot() { ++_statsData.totalShotCount; }
    void AddHit() { ++_statsData.totalHitsCount; }
    void AddShotWithHit() { ++_statsData.hitShotsCount; }
    void AddHeadshot() { ++_statsData.headshotCount; }
    void SetPerkList(std::shared_ptr<Core::Perk::PerkList> perkList) {
        _statsData.playerPerks = std::move(perkList);
    }
    GameStatsData GetStats() const { return _statsData; }
    // Every count 0 and no perk list.
    void Reset() { _statsData = GameStatsData{}; }

private:
    GameStatsData _statsData;
};

}  // namespace Game::GameStats
