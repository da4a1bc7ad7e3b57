#pragma once
// Registers the combat types: charges, weapon controllers, pools and hit effects.

namespace Game {

void RegisterWeaponTypes();

}  // namespace Game
