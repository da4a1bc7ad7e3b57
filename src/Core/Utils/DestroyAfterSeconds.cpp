/*
 * Starts a timer on the shared runtime parent and, when it ends, runs the stored removal function
 * on the object; each launch adds a timer and cancels none.
 */
#include "Core/Utils/DestroyAfterSeconds.h"

#include "Game/RuntimeParent.h"
#include "platform/core/Log.h"

namespace Core::Utils {

void DestroyAfterSeconds::Awake() {
    if (GetComponents<DestroyAfterSeconds>().size() > 1) {
        platform::Log::Error(gameObject().ToString() + " has more than one DestroyAfterSeconds!",
                             &gameObject());
    }
}

void DestroyAfterSeconds::OnEnable() {
    if (autoStart) LaunchTimer();
}

void DestroyAfterSeconds::LaunchTimer() {
    Game::RuntimeParent::Instance().StartTimer(delay, *this, &DestroyAfterSeconds::TimerEnded);
}

// Called only while the component still exists.
void DestroyAfterSeconds::TimerEnded(platform::Component& self) {
    // The cast holds because LaunchTimer registers this callback with its own *this.
    auto& component = static_cast<DestroyAfterSeconds&>(self);
    // An empty override leaves the object in place.
    if (!component._destroyBehaviour) return;
    const DestroyBehaviour destroy = component._destroyBehaviour;  // it may install another one
    destroy(component.gameObject());
}

}  // namespace Core::Utils
