#pragma once
// The scene-wide parent of transient objects created during a level, and the host of timed routines that
// must outlive the objects that start them. Emptied at every scene reset.

#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

namespace Game {

class RuntimeParent : public platform::Behaviour {
public:
    // The moving road's parent, for effects that travel with the road.
    platform::ObjRef<platform::Transform> roadParent;

    // The registered instance; a new object "Runtime" carrying one when there is none.
    static RuntimeParent& Instance();

    void Awake() override;
    void OnDestroy() override;

    // Destroys every child object (at the end of the frame).
    void Clear();
    // Runs `action` after `delay` seconds of game time, on this object's routines.
    void ExecuteAfterSeconds(std::function<void()> action, float delay);

    template <class V>
    void Fields(V& v) {
        v("roadParent", roadParent);
    }

private:
    platform::Routine ExecuteAfterSecondsRoutine(std::function<void()> action, float delay);
};

}  // namespace Game
