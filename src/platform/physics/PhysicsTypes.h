#pragma once
// Registers the physics components by name, so content files can author them.

namespace platform {

void RegisterPhysicsTypes();

}  // namespace platform
