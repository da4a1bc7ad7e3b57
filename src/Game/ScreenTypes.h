#pragma once
// Registers the screens' components (panels, titles, bars, HUD texts) with the asset module.

namespace Game {

void RegisterScreenTypes();

}  // namespace Game
