#pragma once
// Stands in for the player in headless play: closes the level-end panel with its continue control, so the
// level loop goes on, and picks one of the offered upgrades at every level-up.

#include <cstdint>
#include <random>

#include "Game/UiRoot.h"
#include "platform/core/Event.h"
#include "platform/scene/ObjRef.h"

class GameManager;

namespace runner {

class LevelLoopBot {
public:
    // The upgrade picks follow from `seed` alone (the bot draws from its own generator, so it does not
    // change the game's random numbers).
    // Made once the scene is loaded, before its first frame: a level can end in that frame (a level
    // without waves), and the bot must already be listening.
    explicit LevelLoopBot(std::uint32_t seed = 0) : _picks(seed) { Attach(); }

    // After every frame: finds the scene's game manager (again after a scene reload, which takes effect at
    // the end of a frame, so before the new scene's first frame) and continues once a finished level has
    // paused the game; picks an upgrade whenever the upgrade panel is open.
    void Step();
    int upgradesPicked() const { return _upgradesPicked; }

private:
    void Attach();

    platform::ObjRef<GameManager> _manager;
    platform::ObjRef<Game::UiRoot> _ui;
    bool _levelEnded = false;
    std::minstd_rand _picks;
    int _upgradesPicked = 0;
};

}  // namespace runner
