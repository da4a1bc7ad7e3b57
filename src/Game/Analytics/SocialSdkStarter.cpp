/*
 * Sends both start-up and return from pause through InitializeSdk, which hands activation to Init
 * as a callback when the SDK is not ready, so activation is not requested before initialisation.
 */
#include "Game/Analytics/SocialSdkStarter.h"

#include "platform/packages/social/SocialSdk.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace Game::Analytics {

void SocialSdkStarter::Awake() {
    platform::DontDestroyOnLoad(gameObject());
    InitializeSdk();
}

void SocialSdkStarter::OnApplicationPause(bool paused) {
    if (!paused) InitializeSdk();
}

void SocialSdkStarter::InitializeSdk() {
    if (platform::SocialSdk::IsInitialized()) {
        platform::SocialSdk::ActivateApp();
        return;
    }
    platform::SocialSdk::Init([] { platform::SocialSdk::ActivateApp(); });
}

}  // namespace Game::Analytics
