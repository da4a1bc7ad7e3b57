/*
 * Binds the hero's asset and component classes to the names content uses for them. Data assets
 * such as settings, perks and weapon descriptions come first, then the components that sit on
 * scene objects. The function keeps no state and is called from RegisterGameTypes after the
 * engine's own modules.
 */
#include "gameplay/HeroTypes.h"

#include "Configs/HeroConfig.h"
#include "Configs/PlayerSettingsConfig.h"
#include "Configs/XPListConfig.h"
#include "Core/Perk/PerkSet.h"
#include "Core/Perk/PerksHolder.h"
#include "Core/Perk/PlayerPerkData.h"
#include "Game/Weapon/ArtilleryWeaponData.h"
#include "Game/Weapon/MeleeWeaponData.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponController.h"
#include "gameplay/AimController.h"
#include "gameplay/KeyboardProcessor.h"
#include "gameplay/MagnetCollider.h"
#include "gameplay/MouseProcessor.h"
#include "gameplay/Player.h"
#include "gameplay/TouchProcessor.h"
#include "gameplay/VibrationConfiguration.h"
#include "gameplay/VibrationManager.h"
#include "gameplay/WeaponAnchor.h"
#include "gameplay/XPCollectable.h"
#include "platform/assets/Fields.h"

namespace Game {

void RegisterHeroTypes() {
    platform::RegisterAsset<Configs::PlayerSettingsConfig>("PlayerSettingsConfig");
    platform::RegisterAsset<Configs::XPListConfig>("XPListConfig");
    platform::RegisterAsset<Configs::HeroConfig>("HeroConfig");
    platform::RegisterAsset<Core::Perk::PlayerPerkData>("PlayerPerkData");
    platform::RegisterAsset<Core::Perk::PerkSet>("PerkSet");
    // Player::AddDefaultWeapon tells these three kinds apart by their class to pick a factory, so
    // a further kind of weapon data needs a branch there as well as a registration here.
    platform::RegisterAsset<Weapon::ProjectileWeaponData>("ProjectileWeaponData");
    platform::RegisterAsset<Weapon::ArtilleryWeaponData>("ArtilleryWeaponData");
    platform::RegisterAsset<Weapon::MeleeWeaponData>("MeleeWeaponData");
    platform::RegisterAsset<VibrationConfiguration>("VibrationConfiguration");

    platform::RegisterComponent<Player>("Player");
    platform::RegisterComponent<Core::Perk::PerksHolder>("PerksHolder");
    platform::RegisterComponent<Weapon::WeaponController>("WeaponController");
    platform::RegisterComponent<XPCollectable>("XPCollectable");
    platform::RegisterComponent<MagnetCollider>("MagnetCollider");
    platform::RegisterComponent<WeaponAnchor>("WeaponAnchor");
    platform::RegisterComponent<AimController>("AimController");
    // Player::SetupInput finds these three through their shared base InputProcessor, so another
    // input source derived from it needs a registration here but no change in Player.
    platform::RegisterComponent<MouseProcessor>("MouseProcessor");
    platform::RegisterComponent<TouchProcessor>("TouchProcessor");
    platform::RegisterComponent<KeyboardProcessor>("KeyboardProcessor");
    platform::RegisterComponent<VibrationManager>("VibrationManager");
}

}  // namespace Game
