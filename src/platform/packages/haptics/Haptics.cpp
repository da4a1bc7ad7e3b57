/*
 * Holds the current device in a function-local static, built on first use.
 */
#include "platform/packages/haptics/Haptics.h"

#include "platform/packages/haptics/PlainHapticsDevice.h"

namespace platform {

namespace {

std::unique_ptr<HapticsDevice>& Slot() {
    static std::unique_ptr<HapticsDevice> device = std::make_unique<PlainHapticsDevice>();
    return device;
}

}  // namespace

HapticsDevice& Haptics::Device() {
    return *Slot();
}

void Haptics::SetDevice(std::unique_ptr<HapticsDevice> device) {
    // Assigning destroys the old device, so a reference from Device() must not be kept across this
    // call.
    Slot() = device ? std::move(device) : std::make_unique<PlainHapticsDevice>();
}

}  // namespace platform
