/*
 * Makes the demo's three behaviours known to the platform's component registry by name.
 */
#include "app/demo/DemoTypes.h"

#include "app/demo/DemoMotion.h"
#include "app/demo/DemoSpawner.h"
#include "platform/assets/Fields.h"

namespace app {

void RegisterDemoTypes() {
    platform::RegisterComponent<DemoMotion>("DemoMotion");
    platform::RegisterComponent<DemoSpawner>("DemoSpawner");
    platform::RegisterComponent<DemoProjectile>("DemoProjectile");
}

}  // namespace app
