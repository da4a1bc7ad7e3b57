#pragma once
// Registers the enemies' components (the enemy, the boss and its movement) with the asset module.

namespace Game {

void RegisterEnemyTypes();

}  // namespace Game
