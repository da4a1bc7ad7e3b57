/*
 * Registers the engine's types first, then the test types under the names that content gives in
 * "type".
 */
#include "AssetTestTypes.h"

#include "platform/assets/EngineTypes.h"
#include "platform/assets/Fields.h"

namespace assets_test {

void RegisterTypes() {
    platform::RegisterEngineTypes();
    platform::RegisterAsset<Settings>("Settings");
    platform::RegisterAsset<Other>("Other");
    platform::RegisterComponent<Part>("Part");
}

}  // namespace assets_test
