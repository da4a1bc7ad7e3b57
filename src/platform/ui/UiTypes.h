#pragma once
// Registers the UI components with the asset module, so content can author them.

namespace platform {

void RegisterUiTypes();

}  // namespace platform
