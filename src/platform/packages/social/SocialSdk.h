#pragma once
// Stand-in for the social-network SDK: initialisation completes on a later frame (as the real one
// does after talking to its app), then the completion callback runs; app activations are counted and
// logged. Nothing leaves the machine. The SDK lives as long as the process, across scene reloads.

#include <functional>

namespace platform {

class SocialSdk {
public:
    static bool IsInitialized();
    // Starts initialisation; `onInitialized` runs at the start of the next frame, once the SDK is
    // ready. Asking again while it is under way adds the callback to the same start-up.
    static void Init(std::function<void()> onInitialized);
    // Tells the SDK that the app came to the front.
    static void ActivateApp();
    static int activationCount();

    // Back to a never-initialised SDK (tests).
    static void Reset();
};

}  // namespace platform
