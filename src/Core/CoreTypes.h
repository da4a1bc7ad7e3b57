#pragma once
// Registers the movement components, hit receivers and timed destruction (and the engine-side trail
// and ragdoll components they use) so content files can name them.

namespace Game {

void RegisterCoreTypes();

}  // namespace Game
