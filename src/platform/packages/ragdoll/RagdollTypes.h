#pragma once
// Registers the ragdoll package's components with the asset module, so content can author them.

namespace platform {

void RegisterRagdollTypes();

}  // namespace platform
