#pragma once
// Registers every component and asset type of the game with the engine, so content files can name them.

namespace Game {
void RegisterGameTypes();
}
