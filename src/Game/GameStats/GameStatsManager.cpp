/*
 * Holds the one instance as a function-local static, which C++ initialises once.
 */
#include "Game/GameStats/GameStatsManager.h"

namespace Game::GameStats {

GameStatsManager& GameStatsManager::Instance() {
    static GameStatsManager _instance;
    return _instance;
}

}  // namespace Game::GameStats
