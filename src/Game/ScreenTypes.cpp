/*
 * Ties each screen, sound and camera type to the name it is registered under with the platform.
 * Everything happens in one function that keeps no state of its own and consists of registration
 * calls, some for a single type and some for a whole platform group.
 */
#include "Game/ScreenTypes.h"

#include "Core/UIBase.h"
#include "Game/GameSounds.h"
#include "Game/GameStats/GameStatsDisplayer.h"
#include "Game/HeroCameraFollow.h"
#include "Game/HpDisplayer.h"
#include "Game/MainCameraShakeManager.h"
#include "Game/PlayerHpAudioEffect.h"
#include "Game/ShakeMainCamera.h"
#include "Game/SplashScreenController.h"
#include "Game/UI/IconSet.h"
#include "Game/UI/LevelProgressIndicator.h"
#include "Game/UI/UiPopupTitle.h"
#include "Game/UI/UiProgressBar.h"
#include "Game/UiPerkUpgradeButton.h"
#include "Game/UiStarLevelIndicator.h"
#include "Game/UpgradePanel.h"
#include "Game/XPDisplayer.h"
#include "Game/EnemySpawner.h"
#include "gameplay/GameManager.h"
#include "gameplay/HpIndicator.h"
#include "gameplay/Player.h"
#include "gameplay/UiDeadPanel.h"
#include "gameplay/UiLevelEndPanel.h"
#include "platform/assets/Fields.h"
#include "platform/audio/AudioSource.h"
#include "platform/packages/postprocessing/PostProcessVolume.h"

namespace Game {

// The name is a plain string apart from the C++ type, so renaming a class does not change it.
// Namespaces are left out: Core::UIBase is registered as "UIBase".
void RegisterScreenTypes() {
    // An icon set is an asset, not a component on an object, so it takes the other registration
    // call. The name equals the one its TypeName returns.
    platform::RegisterAsset<UI::IconSet>("IconSet");
    platform::RegisterComponent<Core::UIBase>("UIBase");
    platform::RegisterComponent<UI::UiPopupTitle>("UiPopupTitle");
    platform::RegisterComponent<UI::UiProgressBar>("UiProgressBar");
    platform::RegisterComponent<UI::LevelProgressIndicator>("LevelProgressIndicator");
    platform::RegisterComponent<SplashScreenController>("SplashScreenController");
    platform::RegisterComponent<HpDisplayer>("HpDisplayer");
    platform::RegisterComponent<XPDisplayer>("XPDisplayer");
    platform::RegisterComponent<UpgradePanel>("UpgradePanel");
    platform::RegisterComponent<UiPerkUpgradeButton>("UiPerkUpgradeButton");
    platform::RegisterComponent<UiStarLevelIndicator>("UiStarLevelIndicator");
    platform::RegisterComponent<GameStats::GameStatsDisplayer>("GameStatsDisplayer");
    platform::RegisterComponent<UiLevelEndPanel>("UiLevelEndPanel");
    platform::RegisterComponent<UiDeadPanel>("UiDeadPanel");

    // The platform registers its own types in groups, so no names are given here.
    platform::RegisterAudioTypes();
    platform::RegisterPostProcessTypes();
    platform::RegisterComponent<HpIndicator>("HpIndicator");
    platform::RegisterComponent<PlayerHpAudioEffect>("PlayerHpAudioEffect");
    platform::RegisterComponent<GameSounds>("GameSounds");
    platform::RegisterCameraTypes();
    // ShakeMainCamera does its work through the MainCameraShakeManager instance, so a scene that
    // uses the one needs the other as well.
    platform::RegisterComponent<MainCameraShakeManager>("MainCameraShakeManager");
    platform::RegisterComponent<ShakeMainCamera>("ShakeMainCamera");
    platform::RegisterComponent<HeroCameraFollow>("HeroCameraFollow");
}

}  // namespace Game
