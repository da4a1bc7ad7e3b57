/*
 * Turns three strengths into indices 0, 1 and 2 of the configured lists and plays that entry
 * through the haptics device. Awake registers the manager as the single instance and picks one
 * State for the platform and device. From then on each request goes through that State, provided
 * vibration is enabled.
 */
#include "gameplay/VibrationManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/packages/haptics/Haptics.h"
#include "platform/scene/Singleton.h"

namespace {

using VibrationRegistry = platform::Singleton<VibrationManager>;

// The device's abilities matter only on Android and iOS. Android with amplitude control shares
// HapticState with iOS; Android without it uses the general lists. A null config is accepted here,
// as the states that read it check it on each request.
std::unique_ptr<VibrationManager::State> ChooseState(const VibrationConfiguration* config) {
    const platform::HapticsDevice& device = platform::Haptics::Device();
    switch (platform::Application::platform()) {
        case platform::RuntimePlatform::Android:
            if (device.HasAmplitudeControl()) return std::make_unique<VibrationManager::HapticState>(config);
            return std::make_unique<VibrationManager::AndroidState>(config);
        case platform::RuntimePlatform::IPhone:
            if (device.IsHapticsSupported()) return std::make_unique<VibrationManager::HapticState>(config);
            return std::make_unique<VibrationManager::IOSState>(config);
        default:
            break;
    }
    return std::make_unique<VibrationManager::State>(config);
}

}  // namespace

bool VibrationManager::State::HasEntry(std::size_t count, int index, const char* list) const {
    if (index >= 0 && static_cast<std::size_t>(index) < count) return true;
    platform::Log::Error("Vibration configuration has no entry " + std::to_string(index) + " in " + list,
                         _config);
    return false;
}

void VibrationManager::HapticState::Vibrate(int index) {
    if (!_config) return;
    // The lists are authored separately and may differ in length, so each is checked before one is
    // read. The test stops at the first list that is too short, which gives one error per request.
    if (!HasEntry(_config->HapticIntencities().size(), index, "hapticIntensities") ||
        !HasEntry(_config->HapticSharpenesses().size(), index, "hapticSharpnesses") ||
        !HasEntry(_config->HapticDurations().size(), index, "hapticDurations")) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    platform::Haptics::Device().PlayContinuous(
        _config->HapticIntencities()[i], _config->HapticSharpenesses()[i], _config->HapticDurations()[i],
        platform::ContinuousHapticOptions{});
}

void VibrationManager::AndroidState::Vibrate(int index) {
    if (!_config) return;
    if (!HasEntry(_config->GeneralDurations().size(), index, "generalDurations") ||
        !HasEntry(_config->GeneralIntencities().size(), index, "generalIntensities")) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    // The list's 16-bit type can hold more than the top amplitude of 255, so an authored 300 is
    // played as 255.
    const int amplitude = std::min<int>(_config->GeneralIntencities()[i], 255);
    platform::Haptics::Device().Vibrate(_config->GeneralDurations()[i], amplitude);
}

VibrationManager* VibrationManager::Instance() {
    return VibrationRegistry::Instance();
}

void VibrationManager::Awake() {
    // A manager that is refused returns before a state is chosen, so its own requests do nothing.
    if (!VibrationRegistry::Register(*this, "Another instance of vibration manager!")) return;
    if (!_config) platform::Log::Warning("VibrationManager has no configuration: it will not vibrate", this);
    _state = ChooseState(_config);
}

void VibrationManager::OnDestroy() {
    VibrationRegistry::Unregister(*this);
}

void VibrationManager::VibrateLow() {
    // There is no state before Awake or on a manager that was refused.
    if (_enabled && _state) _state->VibrateLow();
}

void VibrationManager::VibrateMedium() {
    if (_enabled && _state) _state->VibrateMedium();
}

void VibrationManager::VibrateHigh() {
    if (_enabled && _state) _state->VibrateHigh();
}

void VibrationManager::SetEnabled(bool enabled) {
    // Setting the same value again raises no event, so listeners hear real changes only.
    if (_enabled == enabled) return;
    _enabled = enabled;
    EnabledChanged.Raise(enabled);
}
