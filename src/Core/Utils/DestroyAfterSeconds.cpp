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
    Game::RuntimeParent::Instance().StartRoutine(Timer(this, delay));
}

platform::Routine DestroyAfterSeconds::Timer(platform::ObjRef<DestroyAfterSeconds> self, float delay) {
    co_await platform::WaitForSeconds(delay);
    DestroyAfterSeconds* component = self.get();
    if (!component || !component->_destroyBehaviour) co_return;
    const DestroyBehaviour destroy = component->_destroyBehaviour;  // it may install another one
    destroy(component->gameObject());
}

}  // namespace Core::Utils
