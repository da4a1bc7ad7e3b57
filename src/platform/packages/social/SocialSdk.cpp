/*
 * Simulates an SDK start-up that ends one frame later. Init queues callbacks in state shared by
 * the whole process and adds a system to the current engine, which marks the SDK ready and runs
 * them. Without an engine they stay queued until a later Init finds one.
 */
#include "platform/packages/social/SocialSdk.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

struct SdkState {
    bool initialized = false;
    int activations = 0;
    std::vector<std::function<void()>> pending;
};

SdkState& Sdk() {
    static SdkState state;
    return state;
}

// Finishes a pending initialisation in the next frame, before its updates.
class SocialSdkSystem final : public EngineSystem {
public:
    void BeforeUpdate() override {
        SdkState& state = Sdk();
        if (state.pending.empty()) return;
        state.initialized = true;
        Log::Info("Social SDK initialised");
        // Taken out of the shared state first, so a callback may call Init or Reset without
        // disturbing this loop.
        auto callbacks = std::move(state.pending);
        state.pending.clear();
        for (auto& callback : callbacks) {
            if (callback) callback();
        }
    }
};

}  // namespace

bool SocialSdk::IsInitialized() {
    return Sdk().initialized;
}

void SocialSdk::Init(std::function<void()> onInitialized) {
    SdkState& state = Sdk();
    if (state.initialized) {
        if (onInitialized) onInitialized();
        return;
    }
    // An empty callback is queued too, because a non-empty queue is what triggers the start-up.
    state.pending.push_back(std::move(onInitialized));
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    if (!engine.FindSystem<SocialSdkSystem>()) engine.AddSystem<SocialSdkSystem>();
}

void SocialSdk::ActivateApp() {
    const int count = ++Sdk().activations;
    Log::Info("Social SDK: app activated (" + std::to_string(count) + ")");
}

int SocialSdk::activationCount() {
    return Sdk().activations;
}

void SocialSdk::Reset() {
    Sdk() = SdkState{};
}

}  // namespace platform
