#pragma once
// The hero: health held as a fraction of its maximum, experience and level with the level-up loop,
// damage from its receivers, regeneration after a quiet spell, pick-up of collectables on contact,
// the events through which the game manager and the screens follow it, and the reset at each level;
// the drag that slides it within its band or turns its aim; the weapon anchors its weapons hang on.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Configs/PlayerSettingsConfig.h"
#include "Core/HeroParameters.h"
#include "Core/Perk/IPerkFactory.h"
#include "Core/Perk/PerkUpgrade.h"
#include "Core/Perk/PerksHolder.h"
#include "Game/Weapon/WeaponData.h"
#include "Game/Weapon/WeaponFactory.h"
#include "gameplay/AimController.h"
#include "gameplay/InputProcessor.h"
#include "gameplay/WeaponAnchor.h"
#include "gameplay/HpIndicator.h"
#include "platform/core/Event.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

class XPCollectable;
namespace Game {
class RunnerPoolManager;
}

class Player : public platform::Behaviour {
public:
    platform::Event<float> HpValueChanged;
    platform::Event<float> XpValueChanged;
    platform::Event<int> LevelChanged;
    platform::Event<> DamageReceived;
    platform::Event<> PlayerDied;
    platform::Event<> WeaponFired;

    Game::Weapon::WeaponData* defaultWeapon = nullptr;
    platform::ObjRef<Core::Perk::PerksHolder> perksHolder;
    platform::ObjRef<AimController> aimController;
    // The low-health screen tint; may be absent.
    platform::ObjRef<HpIndicator> hpIndicator;
    std::unique_ptr<Core::Perk::IPerkFactory> playerPerkFactory;
    // Weapon perks of the three kinds: projectile weapons count their shots and hits in the statistics.
    std::unique_ptr<Game::Weapon::WeaponFactory> projectileFactory;
    std::unique_ptr<Game::Weapon::WeaponFactory> artilleryFactory;
    std::unique_ptr<Game::Weapon::WeaponFactory> meleeFactory;

    int Level() const { return _level; }
    float Xp() const { return _xp; }
    float MaxXp() const { return GetXpForLevel(_level); }
    // Room in the perks holder for `perks` perks, and `bonuses` hero bonuses made, for a run's level-ups.
    void MakeRoomForPerks(std::size_t perks, std::size_t bonuses);
    // Makes the upgrade effects a level-up can show at once (one on the hero or on each weapon).
    void WarmUpgradeEffects(Game::RunnerPoolManager& pools) const;
    float Hp() const { return _hp01 * MaxHp(); }
    float MaxHp() const;
    float Hp01() const { return _hp01; }
    float DamageMod() const;
    // The aim pivot exists and is active and enabled.
    bool IsAimEnabled() const;

    // One hit: every call takes its full value.
    void TakeDamage(float value);
    // Adds experience and performs every level-up it pays for.
    void AddXp(float value);
    void CollectXp(const XPCollectable& collectable);
    // Back to the state of a new level: perks reset, full health, level 1, no experience, the magnet
    // at its first size. Raises no event.
    void ResetState();

    void ResetPerks();
    // Upgrades the perk of the upgrade's name or creates it; weapons get the hero's damage multiplier.
    void HandleUpgrade(const Core::Perk::PerkUpgrade& upgrade);
    // Adds a hero-parameter increment to the running total.
    void UpgradeParameters(const Core::HeroParameters& upgradeParameters);
    bool HasFreeWeaponAnchors() const { return !_freeWeaponAnchors.empty(); }

    const Configs::PlayerSettingsConfig* config() const { return _config; }
    const Core::HeroParameters& upgradeParameters() const { return _upgradeParameters; }
    float lastHitTime() const { return _lastHitTime; }
    const std::vector<platform::ObjRef<WeaponAnchor>>& weaponAnchors() const {
        return _weaponAnchorTransforms;
    }
    // The anchor holding the weapon of that name, or none.
    WeaponAnchor* UsedWeaponAnchor(const std::string& weaponName) const;
    float magnetRadius() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    std::string TypeName() const override { return "Player"; }

    template <class V>
    void Fields(V& v) {
        v("defaultWeapon", defaultWeapon);
        v("perksHolder", perksHolder);
        v("aimController", aimController);
        v("hpIndicator", hpIndicator);
        v("_magnetCollider", _magnetCollider);
        v("_config", _config);
        v("_weaponAnchorTransforms", _weaponAnchorTransforms);
    }

private:
    // The most levels one experience gain can raise, against curves that would level up for ever.
    static constexpr int kMaxLevelsPerGain = 1000;

    float GetXpForLevel(int level) const;
    // The settings' base record, or the record defaults without settings.
    const Core::HeroParameters& BaseParameters() const;
    void AddHp(float added);
    void ProcessRegeneration();
    void ProcessHpIndicator();
    void SetupDamageReceivers();
    void ApplyParamsToAllWeapon();
    void HandPerksToStatistics();

    // Drags and aiming.
    void SetupInput();
    void OnInputDelta(const platform::Vector2& delta);
    void ProcessSlide(float deltaX);
    void ProcessHorizontalAim(float deltaX);
    void ProcessVerticalAim(float deltaY);
    void UpdateAim();
    void ProcessAimReturn();

    // Anchors and the perks holder's hooks.
    void SetupWeaponAnchors();
    void ResetWeaponAnchors();
    void SetupWeaponFactories();
    void AddDefaultWeapon();
    void OnBeforePerkCreated(Core::Perk::IPerkData& perkData);
    void OnPerkCreated(Core::Perk::IPerk& perk);
    void SpawnUpgradeEffect(Core::Perk::IPerkData& perkData);
    void SpawnUpgradeEffect(platform::Transform& parent);
    void SpawnPlayerUpgradeEffect();
    void SpawnWeaponUpgradeEffect(const std::string& weaponName);

    platform::ObjRef<platform::SphereCollider> _magnetCollider;
    Configs::PlayerSettingsConfig* _config = nullptr;
    std::vector<platform::ObjRef<WeaponAnchor>> _weaponAnchorTransforms;
    // Last in, first out: the last-listed anchor is handed out first.
    std::vector<platform::ObjRef<WeaponAnchor>> _freeWeaponAnchors;
    std::map<std::string, platform::ObjRef<WeaponAnchor>> _usedWeaponAnchors;
    // The order anchors were taken in, for the effects shown on hero-parameter upgrades.
    std::vector<std::string> _usedWeaponOrder;
    Core::HeroParameters _upgradeParameters;
    float _defaultMagnetRadius = 0.0f;
    int _level = 1;
    float _xp = 0.0f;
    float _hp01 = 1.0f;
    float _lastHitTime = 0.0f;
    std::vector<platform::ObjRef<InputProcessor>> _inputProcessors;
};
