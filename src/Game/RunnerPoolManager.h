#pragma once
// The single owner of the scene's object pools (enemies, effects, charges). The game manager takes
// everything back at every scene reset.

#include "platform/scene/Behaviour.h"

namespace Game {

class RunnerPoolManager : public platform::Behaviour {
public:
    // The first manager created in the scene; null when there is none.
    static RunnerPoolManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Every handed-out object of every pool back in its pool, then the manager's routines stopped.
    void ReleaseAll();
};

}  // namespace Game
