/*
 * Registers the dynamic-resolution package's types, then three component types under fixed string
 * names; DisplayFps is registered without its namespace, so the string is not always the full C++
 * name.
 */
#include "Game/Analytics/AnalyticsTypes.h"

#include "Game/Analytics/SocialSdkStarter.h"
#include "Utils/DisplayFps.h"
#include "gameplay/SetTargetFps.h"
#include "platform/assets/Fields.h"
#include "platform/packages/dynres/DynamicResolution.h"
#include "platform/ui/Text.h"

namespace Game::Analytics {

void RegisterAnalyticsTypes() {
    platform::RegisterDynamicResolutionTypes();
    platform::RegisterComponent<SocialSdkStarter>("SocialSdkStarter");
    platform::RegisterComponent<SetTargetFps>("SetTargetFps");
    platform::RegisterComponent<Utils::DisplayFps>("DisplayFps");
}

}  // namespace Game::Analytics
