#pragma once
// Starts the social-network SDK when the game starts and reports app activation to it, again each time
// the application comes back to the front. Its object survives scene reloads.

#include "platform/scene/Behaviour.h"

namespace Game::Analytics {

class SocialSdkStarter : public platform::Behaviour {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // Reports activation at once when the SDK is ready, else once its initialisation completes.
    void InitializeSdk();

    std::string TypeName() const override { return "SocialSdkStarter"; }

    template <class V>
    void Fields(V&) {}
};

}  // namespace Game::Analytics
