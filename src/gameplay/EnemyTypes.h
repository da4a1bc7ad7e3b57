#pragma once
// Registers the enemies' components (the enemy, the boss and its movement) with the asset module.

#include <string>

namespace Game {

void RegisterEnemyTypes();

// " kills=K alive=A" for the runner's status line: the level's kills so far and the enemies in the
// scene; empty without a spawner.
std::string EnemyStatus();

}  // namespace Game
