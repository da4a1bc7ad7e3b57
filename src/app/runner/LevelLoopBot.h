#pragma once
// Stands in for the player in headless play: closes the level-end panel with its continue control, so the
// level loop goes on.

#include "platform/core/Event.h"
#include "platform/scene/ObjRef.h"

class GameManager;

namespace runner {

class LevelLoopBot {
public:
    // After every frame: finds the scene's game manager (again after a scene reload) and continues once a
    // finished level has paused the game.
    void Step();

private:
    platform::ObjRef<GameManager> _manager;
    bool _levelEnded = false;
};

}  // namespace runner
