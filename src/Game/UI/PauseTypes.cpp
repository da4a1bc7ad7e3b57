/*
 * Makes the two components known to the platform's component registry, each under a string equal
 * to its class name.
 */
#include "Game/UI/PauseTypes.h"

#include "Game/UI/FirstRunHint.h"
#include "Game/UI/PausePanel.h"
#include "gameplay/GameManager.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::UI {

void RegisterPauseTypes() {
    platform::RegisterComponent<PausePanel>("PausePanel");
    platform::RegisterComponent<FirstRunHint>("FirstRunHint");
}

}  // namespace Game::UI
