#pragma once
// Removes its object a fixed time of game time after the object is switched on. The timer runs on the
// runtime parent, so switching the object off does not stop it; by default removal destroys the
// object, and a pool replaces that with a return to the pool. The timers are the scheduler's plain
// timers, not routines: effects come and go every frame and must not allocate a routine each.

#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace Core::Utils {

class DestroyAfterSeconds : public platform::Behaviour {
public:
    using DestroyBehaviour = std::function<void(platform::GameObject&)>;

    // Seconds of game time from switch-on to removal.
    float delay = 3.0f;
    // Switching the object on starts the timer.
    bool autoStart = true;

    // Starts one more removal timer.
    void LaunchTimer();
    void OverrideDestroy(DestroyBehaviour destroyBehaviour) {
        _destroyBehaviour = std::move(destroyBehaviour);
    }

    void Awake() override;
    void OnEnable() override;

    template <class V>
    void Fields(V& v) {
        v("delay", delay);
        v("autoStart", autoStart);
    }

private:
    static void TimerEnded(platform::Component& self);

    // Destroying the object, from creation on, so an override made before the first switch-on holds.
    DestroyBehaviour _destroyBehaviour = [](platform::GameObject& object) { platform::Destroy(object); };
};

}  // namespace Core::Utils
