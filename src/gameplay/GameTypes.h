#pragma once
// Registers every component and asset type of the game (and the engine's own) so content files can
// name them; and the game's one-line status for the headless runner.

#include <string>

namespace Game {

void RegisterGameTypes();

// "level=2 wave=1 progress=0.33 hero_level=3 hp=180/200 x=0.00 perks=Gun:1,MaxHealth:2": what the runner
// prints each simulated second ("" when no game runs).
std::string StatusLine();

}  // namespace Game
