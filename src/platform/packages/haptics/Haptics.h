#pragma once
// The device the haptics package plays on. A backend installs its device at start-up, before the
// scene loads; until then (and headless, and on the desktop) it is the plain device. A browser on an
// Android phone reports Application::SetPlatform(Android, true) and installs a HookHapticsDevice
// without amplitude control whose `vibrate` calls navigator.vibrate(milliseconds).

#include <memory>

#include "platform/packages/haptics/HapticsDevice.h"

namespace platform {

class Haptics {
public:
    static HapticsDevice& Device();
    // Installs a device; nullptr goes back to the plain one.
    static void SetDevice(std::unique_ptr<HapticsDevice> device);
};

}  // namespace platform
