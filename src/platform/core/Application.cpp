/*
 * Keeps the application-wide settings in one process-wide state behind static accessors. Backends
 * and the entry point write it, and other code reads it, such as the browser's frame loop polling
 * the target rate on each tick. There is no locking.
 */
#include "platform/core/Application.h"

namespace platform {
namespace {

struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::Headless;
    bool web = false;
    int targetFrameRate = -1;
    std::string persistentDataPath;
};

// Built on first use, so the accessors also work from the constructors of other static objects.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

RuntimePlatform Application::platform() {
    return State().platform;
}
bool Application::isWeb() {
    return State().web;
}
// The web flag plays no part: a phone's browser reports the phone's system and so counts as
// mobile.
bool Application::isMobilePlatform() {
    return State().platform == RuntimePlatform::Android || State().platform == RuntimePlatform::IPhone;
}
void Application::SetPlatform(RuntimePlatform platform, bool web) {
    State().platform = platform;
    State().web = web;
}
int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int rate) {
    State().targetFrameRate = rate;
}
// Refers to the stored string itself, so a later SetPersistentDataPath shows through a kept
// reference.
const std::string& Application::persistentDataPath() {
    return State().persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    State().persistentDataPath = std::move(path);
}

const char* ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Headless:
            return "Headless";
        case RuntimePlatform::LinuxDesktop:
            return "LinuxDesktop";
        case RuntimePlatform::WindowsDesktop:
            return "WindowsDesktop";
        case RuntimePlatform::MacDesktop:
            return "MacDesktop";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhone:
            return "IPhone";
        case RuntimePlatform::WebDesktop:
            return "WebDesktop";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace platform
