#pragma once
// Registers the engine's own asset types (ProjectSettings). Module types register in their modules.

namespace platform {
void RegisterEngineTypes();
}
