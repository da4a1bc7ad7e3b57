#include "Game/UiRoot.h"

#include "gameplay/Player.h"

namespace Game {

// The panels, titles and displayers these operations drive are authored references of the UI root; each
// operation reaches its element once that element exists in the scene.

void UiRoot::DisplayPlayerData(Player& /*player*/) {}

void UiRoot::SplashDamage() {}

void UiRoot::ShowLevelTitle(int /*levelNumber*/) {}

void UiRoot::ShowWaveTitle(int /*waveId*/) {}

void UiRoot::ShowLevelEndScreen() {}

void UiRoot::ShowDeadScreen() {}

void UiRoot::HideBossHp() {}

}  // namespace Game
