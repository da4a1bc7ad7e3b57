#pragma once
// Registers the animation module's assets and components with the asset module.

namespace platform {

void RegisterAnimationTypes();

}  // namespace platform
