#pragma once
// Registers the hero's content types: its settings and experience curve, perks and perk sets, weapon
// descriptions, collectables and vibration.

namespace Game {

void RegisterHeroTypes();

}  // namespace Game
