#pragma once
// Registers the screens' components (panels, titles, bars, HUD texts) and the camera shake with the asset
// module.

namespace Game {

void RegisterScreenTypes();

}  // namespace Game
