/*
 * Turns a tap into the optional click sound followed by the click event, provided the button is
 * interactable and active.
 */
#include "platform/ui/Button.h"

#include "platform/audio/AudioEngine.h"

namespace platform {

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (clickSound) {
        AudioEngine::VoiceSettings settings;
        settings.volume = clickVolume;
        AudioEngine::Of(Engine::Current()).Play(*clickSound, settings, nullptr);
    }
    onClick.Raise();
}

}  // namespace platform
