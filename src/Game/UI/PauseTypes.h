#pragma once

namespace Game::UI {

// The pause panel's and the first-run hint's component types, by name.
void RegisterPauseTypes();

}  // namespace Game::UI
