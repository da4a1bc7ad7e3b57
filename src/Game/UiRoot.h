#pragma once
// The one entry point from the game logic to the screen: health and experience texts, the upgrade
// panel, titles, the damage flash, the boss bar, the level-end and death screens; relays the player's
// choices back as events.

#include <string>
#include <vector>

#include "Core/UIBase.h"
#include "Game/HpDisplayer.h"
#include "Game/SplashScreenController.h"
#include "Game/UI/UiPopupTitle.h"
#include "Game/UI/UiProgressBar.h"
#include "Game/UpgradePanel.h"
#include "Game/XPDisplayer.h"
#include "gameplay/UiLevelEndPanel.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

class Player;
namespace Core::Perk {
class IPerkData;
class PerkSet;
}

namespace Game {

class UiRoot : public platform::Behaviour {
public:
    // An upgrade was chosen on the upgrade panel.
    platform::Event<Core::Perk::IPerkData&> UpgradeSelected;
    // The level-end panel was closed with its continue control.
    platform::Event<> Resumed;

    void Start() override;

    void DisplayPlayerData(Player& player);
    void DisplayPlayerHp(Player& player);
    void DisplayPlayerXp(Player& player);
    // The offers of the next level-up choice, in the order they are shown.
    void SetupUpgrades(const std::vector<Core::Perk::IPerkData*>& upgrades);
    // The upgrade panel's cards made and given room for these perks (UpgradePanel::MakeRoomFor).
    void MakeRoomForUpgrades(const std::vector<Core::Perk::PerkSet*>& perks, int cards);
    void ShowUpgradePanel();
    // The player picks offer `index` (what a tap on its card does): the panel closes and
    // UpgradeSelected is raised. An index without an offer is logged and changes nothing.
    bool ChooseUpgrade(int index);
    const std::vector<Core::Perk::IPerkData*>& offeredUpgrades() const { return _upgrades; }
    bool IsUpgradePanelShown() const;
    // The level title's text while it is shown, else empty (for the page and its tests).
    std::string ShownLevelTitle() const;
    void ShowDeadScreen();
    // Starts the red flash.
    void SplashDamage();
    // Takes the level and wave titles off the screen at once, so they never show through a panel.
    void HideTitles();
    // "关卡 n" for 3 s of game time.
    void ShowLevelTitle(int levelNumber);
    // "波数 n" with n = waveId + 1, for 3 s of game time.
    void ShowWaveTitle(int waveId);
    void ShowLevelEndScreen();
    void ShowBossHp();
    void HideBossHp();
    void SetBossHp(float hp01);

    template <class V>
    void Fields(V& v) {
        v("_hpDisplayer", _hpDisplayer);
        v("_xpDisplayer", _xpDisplayer);
        v("_upgradePanel", _upgradePanel);
        v("_damageSplash", _damageSplash);
        v("_levelTitle", _levelTitle);
        v("_waveTitle", _waveTitle);
        v("_bossHpBar", _bossHpBar);
        v("_levelEndPanel", _levelEndPanel);
        v("_deadPanel", _deadPanel);
    }

private:
    static constexpr float kTitleSeconds = 3.0f;

    void OnUpgradeSelected(Core::Perk::IPerkData& perkData);
    void OnContinueClicked();

    platform::ObjRef<HpDisplayer> _hpDisplayer;
    platform::ObjRef<XPDisplayer> _xpDisplayer;
    platform::ObjRef<UpgradePanel> _upgradePanel;
    platform::ObjRef<SplashScreenController> _damageSplash;
    platform::ObjRef<UI::UiPopupTitle> _levelTitle;
    platform::ObjRef<UI::UiPopupTitle> _waveTitle;
    platform::ObjRef<UI::UiProgressBar> _bossHpBar;
    platform::ObjRef<UiLevelEndPanel> _levelEndPanel;
    platform::ObjRef<Core::UIBase> _deadPanel;

    // The current offers, also kept here for a UI without a panel (headless checks, the bot).
    std::vector<Core::Perk::IPerkData*> _upgrades;
    bool _upgradePanelShown = false;
};

}  // namespace Game
