#pragma once
// What the backend reports about where the game runs, and the application-wide settings it honours.

#include <string>

namespace platform {

// The device's system as the backend sees it; a browser on an Android phone reports Android (with
// isWeb() true), so device feedback can follow the device.
enum class RuntimePlatform {
    Headless,
    LinuxDesktop,
    WindowsDesktop,
    MacDesktop,
    Android,
    IPhone,
    WebDesktop
};

class Application {
public:
    static RuntimePlatform platform();
    static bool isWeb();
    static bool isMobilePlatform();  // Android or IPhone
    // Set once by the backend at start-up, before the scene loads.
    static void SetPlatform(RuntimePlatform platform, bool web);

    // Frames per second the backend aims for; -1 lets it choose (the display's rate).
    static int targetFrameRate();
    static void SetTargetFrameRate(int rate);

    // Where saved data goes ("" until the entry point sets it).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
};

const char* ToString(RuntimePlatform platform);

}  // namespace platform
