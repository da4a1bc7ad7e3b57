#pragma once
// The demo scene's components: engine objects that move, spawn and expire, until the game has its own.

namespace app {
void RegisterDemoTypes();
}
