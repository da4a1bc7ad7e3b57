/*
 * Passes calls from the game logic to the panels, texts and bars of the screen, skipping those
 * that are not set, and raises its own events when a panel reports a choice. An upgrade choice
 * runs from SetupUpgrades through ShowUpgradePanel to a pick, which reaches UpgradeSelected
 * through the panel's event or, without a panel, straight from ChooseUpgrade. The panel events are
 * subscribed to in Start, so a pick made on the panel before that is not relayed.
 */
#include "Game/UiRoot.h"

#include <algorithm>
#include <string>

#include "Core/Perk/IPerkData.h"
#include "gameplay/Player.h"
#include "platform/core/Log.h"

namespace Game {

void UiRoot::Start() {
    if (UpgradePanel* panel = _upgradePanel.get()) {
        panel->UpgradeSelected += [this](Core::Perk::IPerkData& perkData) { OnUpgradeSelected(perkData); };
    }
    if (UiLevelEndPanel* panel = _levelEndPanel.get())
        panel->ContinueClicked += [this] { OnContinueClicked(); };
}

void UiRoot::DisplayPlayerData(Player& player) {
    DisplayPlayerHp(player);
    DisplayPlayerXp(player);
}

void UiRoot::DisplayPlayerHp(Player& player) {
    if (_hpDisplayer) _hpDisplayer->DisplayHp(player.Hp(), player.MaxHp());
}

void UiRoot::DisplayPlayerXp(Player& player) {
    if (_xpDisplayer) _xpDisplayer->DisplayXp(player.Xp(), player.MaxXp());
}

void UiRoot::SetupUpgrades(const std::vector<Core::Perk::IPerkData*>& upgrades) {
    // Only the pointers are copied, so the perks have to outlive the choice. The copy is kept with
    // a panel too, since offeredUpgrades returns it.
    _upgrades = upgrades;
    if (_upgradePanel) _upgradePanel->Fill(upgrades);
}

void UiRoot::MakeRoomForUpgrades(const std::vector<Core::Perk::PerkSet*>& perks, int cards) {
    _upgrades.reserve(static_cast<std::size_t>(std::max(0, cards)));
    if (_upgradePanel) _upgradePanel->MakeRoomFor(perks, cards);
}

void UiRoot::ShowUpgradePanel() {
    _upgradePanelShown = true;
    HideTitles();
    if (_upgradePanel) _upgradePanel->Show();
}

bool UiRoot::IsUpgradePanelShown() const {
    // With a panel its own state decides, because the flag is cleared only by a choice made
    // without one.
    return _upgradePanel ? _upgradePanel->IsShown() : _upgradePanelShown;
}

std::string UiRoot::ShownLevelTitle() const {
    const UI::UiPopupTitle* title = _levelTitle.get();
    // A title that is switched on under a hidden parent counts as not shown.
    return title && title->gameObject().activeInHierarchy() ? title->Title() : std::string();
}

bool UiRoot::ChooseUpgrade(int index) {
    // The panel checks the index itself and raises its event, which the handler from Start relays;
    // raising UpgradeSelected here as well would apply the choice twice.
    if (_upgradePanel) return _upgradePanel->OnButtonClicked(index);
    if (index < 0 || index >= static_cast<int>(_upgrades.size()) ||
        !_upgrades[static_cast<std::size_t>(index)]) {
        platform::Log::Error("[UpgradePanel] Clicked button with id " + std::to_string(index) +
                                 ", but there is only " + std::to_string(_upgrades.size()) + " upgrades!",
                             this);
        return false;
    }
    // Cleared before the event, so that a handler which opens the next choice at once leaves the
    // flag true.
    _upgradePanelShown = false;
    OnUpgradeSelected(*_upgrades[static_cast<std::size_t>(index)]);
    return true;
}

void UiRoot::ShowDeadScreen() {
    HideTitles();
    if (_deadPanel) _deadPanel->Show();
}

void UiRoot::SplashDamage() {
    if (_damageSplash) _damageSplash->startTime = SplashScreenController::GetTime();
}

void UiRoot::HideTitles() {
    if (_levelTitle) _levelTitle->Hide();
    if (_waveTitle) _waveTitle->Hide();
}

void UiRoot::ShowLevelTitle(int levelNumber) {
    if (!_levelTitle) return;
    _levelTitle->SetTitle("关卡 " + std::to_string(levelNumber));
    _levelTitle->Show(kTitleSeconds);
}

void UiRoot::ShowWaveTitle(int waveId) {
    if (!_waveTitle) return;
    _waveTitle->SetTitle("波数 " + std::to_string(waveId + 1));
    _waveTitle->Show(kTitleSeconds);
}

void UiRoot::ShowLevelEndScreen() {
    HideTitles();
    if (_levelEndPanel) _levelEndPanel->Show();
}

void UiRoot::ShowBossHp() {
    if (_bossHpBar) _bossHpBar->Show();
}

void UiRoot::HideBossHp() {
    if (_bossHpBar) _bossHpBar->Hide();
}

void UiRoot::SetBossHp(float hp01) {
    if (_bossHpBar) _bossHpBar->SetProgress(hp01);
}

void UiRoot::OnUpgradeSelected(Core::Perk::IPerkData& perkData) {
    UpgradeSelected.Raise(perkData);
}

void UiRoot::OnContinueClicked() {
    Resumed.Raise();
}

}  // namespace Game
