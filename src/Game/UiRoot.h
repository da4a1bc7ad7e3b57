#pragma once
// The one entry point from the game logic to the screen: health and experience texts, titles, the damage
// flash, the boss bar, the level-end and death screens; relays the player's choices back as events.

#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"

class Player;
namespace Core::Perk {
class IPerkData;
}

namespace Game {

class UiRoot : public platform::Behaviour {
public:
    // An upgrade was chosen on the upgrade panel.
    platform::Event<Core::Perk::IPerkData&> UpgradeSelected;
    // The level-end panel was closed with its continue control.
    platform::Event<> Resumed;

    void DisplayPlayerData(Player& player);
    void SplashDamage();
    void ShowLevelTitle(int levelNumber);
    void ShowWaveTitle(int waveId);
    void ShowLevelEndScreen();
    void ShowDeadScreen();
    void HideBossHp();
};

}  // namespace Game
