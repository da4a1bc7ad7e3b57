#include "app/runner/LevelLoopBot.h"

#include "Game/UiRoot.h"
#include "gameplay/GameManager.h"
#include "gameplay/UiLevelEndPanel.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace runner {

void LevelLoopBot::Attach() {
    if (_manager) return;
    platform::Scene& scene = platform::Engine::Current().scene();
    _manager = scene.FindObjectOfType<GameManager>();
    if (!_manager) return;
    _levelEnded = false;
    _ui = scene.FindObjectOfType<Game::UiRoot>();
    _manager->LevelFinished += [this](const Configs::LevelConfig&) { _levelEnded = true; };
}

void LevelLoopBot::Step() {
    platform::Scene& scene = platform::Engine::Current().scene();
    Attach();
    if (!_manager) return;
    if (Game::UiRoot* ui = _ui.get(); ui && ui->IsUpgradePanelShown()) {
        const auto count = static_cast<std::uint32_t>(ui->offeredUpgrades().size());
        if (count > 0 && ui->ChooseUpgrade(static_cast<int>(_picks() % count))) ++_upgradesPicked;
    }
    if (_levelEnded && platform::Time::timeScale() <= 0.0f) {
        _levelEnded = false;
        // Its continue control, as a player's tap: the panel closes and the game resumes. A scene without
        // the panel is resumed as the panel would.
        if (auto* panel = scene.FindObjectOfType<UiLevelEndPanel>(); panel && panel->IsShown())
            panel->Continue();
        else if (auto* ui = scene.FindObjectOfType<Game::UiRoot>())
            ui->Resumed.Raise();
    }
}

}  // namespace runner
