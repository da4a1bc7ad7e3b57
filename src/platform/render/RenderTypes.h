#pragma once
// Registers the render components with the asset module, so content can author them.

namespace platform {

void RegisterRenderTypes();

}  // namespace platform
