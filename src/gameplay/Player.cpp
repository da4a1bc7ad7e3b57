/*
 * Runs the hero: health, experience, perks, weapons, and movement driven by drags. Awake connects
 * damage receivers, the perks holder's events and the weapon factories, Start subscribes to the
 * input processors, and Update aims, regenerates and feeds the health indicator. Health is stored
 * as a fraction of the maximum, so a higher maximum raises the points with it. Upgrades pass
 * through HandleUpgrade to the perks holder, whose events return here to choose a weapon's mount
 * and spawn effects; those handlers must be attached before ResetState adds the default weapon.
 */
#include "gameplay/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Configs/XPListConfig.h"
#include "Core/Perk/PlayerPerkData.h"
#include "Core/Perk/PlayerPerkFactory.h"
#include "Core/Perk/WeaponPerk.h"
#include "Core/Utils/TarvoUtils.h"
#include "Game/GameStats/GameStatsManager.h"
#include "Game/RunnerPoolManager.h"
#include "Game/Weapon/ArtilleryWeaponData.h"
#include "Game/Weapon/MeleeWeaponData.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "gameplay/AimController.h"
#include "gameplay/Collectable.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/InputProcessor.h"
#include "gameplay/VibrationManager.h"
#include "gameplay/WeaponAnchor.h"
#include "gameplay/XPCollectable.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace {

// The shortest text that reads back as the same float, the way the game's texts print numbers:
// "50", "12.5", "0.1", and "1E+15" or "1E-05" only for very large or small values. Written into
// `out` (a 48-character buffer), which it returns.
const char* WriteNumber(float value, char (&out)[48]) {
    // NaN and the infinities leave first because the digit extraction below relies on text of the
    // form "d.ddde+XX".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal too, so it also prints as "0".
    if (value == 0.0f) return "0";
    char text[48];
    // Tries 1 to 8 significant digits and stops at the first text that reads back as the same
    // float; 9 digits, the fallback, are enough for every float. For 12.5, one digit reads back as
    // 10 and two as 12, so three are used.
    int precision = 1;
    for (; precision < 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    // Formatted again because a loop that ran out leaves the failed 8-digit attempt in the buffer
    // while precision is already 9.
    std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));  // "-d.ddde+XX"
    const bool negative = text[0] == '-';
    const char* e = std::strchr(text, 'e');
    char digits[16];
    std::size_t count = 0;
    for (const char* c = text + (negative ? 1 : 0); c < e; ++c) {
        if (*c != '.') digits[count++] = *c;
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const int exponent = std::atoi(e + 1);
    std::size_t at = 0;
    const auto put = [&](char c) { out[at++] = c; };
    if (negative) put('-');
    // The exponent is that of the leading digit, so 0.0001 (-4) is still written out in full while
    // 0.00001 (-5) becomes "1E-05".
    if (exponent >= 15 || exponent < -4) {
        put(digits[0]);
        if (count > 1) put('.');
        for (std::size_t i = 1; i < count; ++i)
            put(digits[i]);
        std::snprintf(out + at, sizeof out - at, "E%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        return out;
    }
    if (exponent < 0) {
        put('0');
        put('.');
        // The zeros between the point and the first digit: 0.05 has exponent -2, which gives one
        // zero and then the 5.
        for (int i = 0; i < -exponent - 1; ++i)
            put('0');
        for (std::size_t i = 0; i < count; ++i)
            put(digits[i]);
    } else {
        // The number of digits before the point. 12.5 has digits "125" and exponent 1, so the
        // point follows two digits; 50 has the single digit "5", and the missing place is filled
        // with a zero.
        const auto whole = static_cast<std::size_t>(exponent + 1);
        for (std::size_t i = 0; i < std::max(whole, count); ++i) {
            if (i == whole) put('.');
            put(i < count ? digits[i] : '0');
        }
    }
    out[at] = '\0';
    return out;
}

std::string FormatNumber(float value) {
    char text[48];
    return WriteNumber(value, text);
}

// Turns points into the stored health fraction, 150 of 200 giving 0.75. Zero points of a zero
// maximum divide to NaN, which is caught before the clamp because NaN compares false with both
// bounds.
float Fraction(float points, float max) {
    const float fraction = points / max;
    if (std::isnan(fraction)) return 0.0f;
    return platform::math::Clamp01(fraction);
}

}  // namespace

void Player::Awake() {
    if (!_config)
        platform::Log::Warning("Player has no settings (config): no experience curve, default parameters",
                               this);
    SetupDamageReceivers();
    SetupWeaponAnchors();
    SetupWeaponFactories();
    playerPerkFactory = std::make_unique<Core::Perk::PlayerPerkFactory>(this);
    // Recorded before any weapon widens the magnet, so that ResetState can return to this radius.
    if (platform::SphereCollider* magnet = _magnetCollider.get()) _defaultMagnetRadius = magnet->radius();
}

void Player::Start() {
    SetupInput();
    HandPerksToStatistics();
}

// Called from Start and again after a perk reset, so the statistics get the holder's current list
// even if the reset replaced it.
void Player::HandPerksToStatistics() {
    if (Core::Perk::PerksHolder* holder = perksHolder.get()) {
        Game::GameStats::GameStatsManager::Instance().SetPerkList(holder->GetPerks());
    }
}

// The indicator comes last so that it shows health after this frame's regeneration.
void Player::Update() {
    UpdateAim();
    ProcessRegeneration();
    ProcessHpIndicator();
}

void Player::ProcessHpIndicator() {
    if (hpIndicator) hpIndicator->SetHp(_hp01);
}

const Core::HeroParameters& Player::BaseParameters() const {
    // A static object, because the function returns a reference that must stay valid after the
    // call.
    static const Core::HeroParameters defaults;
    return _config ? _config->BaseParameters() : defaults;
}

// Upgrades add to maximum health but multiply damage in DamageMod, so the upgrade value that
// changes nothing is 0 here and 1 there.
float Player::MaxHp() const {
    return BaseParameters().maxHealth + _upgradeParameters.maxHealth;
}

float Player::DamageMod() const {
    return BaseParameters().damageMod * _upgradeParameters.damageMod;
}

float Player::GetXpForLevel(int level) const {
    // Without settings or a curve the cost is the unreachable value, which ends the loop in AddXp
    // before any level is bought.
    if (!_config || !_config->MaxXps()) return Configs::XPListConfig::kUnreachable;
    return _config->MaxXps()->GetXpForLevel(level);
}

void Player::TakeDamage(float value) {
    // Let through, NaN would come out of Fraction as 0 and kill the hero at once.
    if (std::isnan(value)) {
        platform::Log::Error("Damage of NaN ignored", this);
        return;
    }
    const float maxHp = MaxHp();
    // With 0.9 of 200 points, damage of 30 leaves 150, stored as 0.75. Damage beyond the remaining
    // points stops at 0.
    _hp01 = Fraction(_hp01 * maxHp - value, maxHp);
    {
        char number[48], line[96];
        std::snprintf(line, sizeof line, "<color=red>Received %s damage</color>", WriteNumber(value, number));
        platform::Log::Info(line, this);
    }
    HpValueChanged.Raise(Hp());
    DamageReceived.Raise();
    // Raised for each hit that leaves no health, so a listener can hear it more than once.
    if (Hp() <= 0.0f) PlayerDied.Raise();
    // Restarts the delay that ProcessRegeneration waits out.
    _lastHitTime = platform::Time::time();
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->VibrateHigh();
}

void Player::AddHp(float added) {
    const float maxHp = MaxHp();
    // Healing stops at the maximum and, unlike TakeDamage, raises no HpValueChanged.
    _hp01 = Fraction(std::min(_hp01 * maxHp + added, maxHp), maxHp);
}

void Player::ProcessRegeneration() {
    const Core::HeroParameters& base = BaseParameters();
    // With a delay of 5 and a hit at time 10, healing is held back at 13 and resumes at 15.
    if (base.regenerationHitDelay > platform::Time::time() - _lastHitTime) return;
    AddHp(platform::Time::deltaTime() * base.regenerationPerSec);
}

void Player::AddXp(float value) {
    // Once added, an infinity or NaN would stay in the experience total, and later gains could not
    // bring it back to a finite number.
    if (!std::isfinite(value)) {
        platform::Log::Error("Experience gain of " + FormatNumber(value) + " ignored: it is not a number",
                             this);
        return;
    }
    // Experience is spent on levels, not just compared with them: 30 held plus a gain of 100 makes
    // 130, and costs of 50 and then 70 leave 10 after two levels.
    _xp += value;
    int levelsGained = 0;
    // A level that costs the largest float is out of reach (a hero without a curve), even for a gain of
    // exactly that much.
    for (float need = GetXpForLevel(_level); need < Configs::XPListConfig::kUnreachable && _xp >= need;
         need = GetXpForLevel(_level)) {
        // A curve whose last entries cost nothing, or a gain so large that paying for a level no longer
        // changes it, would level up for ever.
        if (need > 0.0f && _xp - need == _xp) {
            platform::Log::Error("Experience " + FormatNumber(_xp) + " is too large to pay for level " +
                                     std::to_string(_level + 1) + " with " + FormatNumber(need),
                                 this);
            break;
        }
        // Counted before the level is granted, so exactly kMaxLevelsPerGain levels can be gained
        // and the attempt after that stops the loop, leaving the unspent experience in place.
        if (++levelsGained > kMaxLevelsPerGain) {
            platform::Log::Error(
                need > 0.0f ? "Experience gain stopped at the cap of " + std::to_string(kMaxLevelsPerGain) +
                                  " levels at once; " + FormatNumber(_xp) + " experience is kept for later"
                            : "Experience curve gives more than " + std::to_string(kMaxLevelsPerGain) +
                                  " levels for one gain; its entries must be above 0",
                this);
            break;
        }
        _xp -= need;
        _level += 1;
        // Raised once per level, after payment, so listeners see each level in turn along with the
        // experience already reduced.
        LevelChanged.Raise(_level);
    }
    XpValueChanged.Raise(_xp);
}

void Player::CollectXp(const XPCollectable& collectable) {
    AddXp(collectable.Value());
}

void Player::OnTriggerEnter(platform::Collider& other) {
    if (!_config) return;
    platform::GameObject& object = other.gameObject();
    if (!Core::Utils::TarvoUtils::CheckCollision(static_cast<std::int32_t>(_config->CollectableMask().value),
                                                 object.layer())) {
        return;
    }
    Collectable* collectable = object.GetComponent<Collectable>();
    if (!collectable) return;
    // The value has to be read before DestroySelf. Collectables of other kinds are destroyed as
    // well, with no gain here.
    if (auto* xp = dynamic_cast<XPCollectable*>(collectable)) AddXp(xp->Value());
    collectable->DestroySelf();
}

void Player::ResetState() {
    // Perks go first: this clears the upgrades that count towards maximum health, and the default
    // weapon it adds can widen the magnet, which is why the radius is restored at the end.
    ResetPerks();
    const float maxHp = MaxHp();
    _hp01 = Fraction(maxHp, maxHp);
    _level = 1;
    _xp = 0.0f;
    if (platform::SphereCollider* magnet = _magnetCollider.get()) magnet->SetRadius(_defaultMagnetRadius);
}

void Player::ResetPerks() {
    Core::Perk::PerksHolder* holder = perksHolder.get();
    if (holder) {
        for (const auto& perk : *holder->GetPerks()) {
            // Weapons are told to destroy themselves while the holder still lists them, since its
            // reset follows.
            if (auto* weapon = dynamic_cast<Core::Perk::WeaponPerk*>(perk.get())) weapon->DestroySelf();
        }
    }
    // Cleared before the default weapon is added, because adding it applies DamageMod to the
    // weapons.
    _upgradeParameters = Core::HeroParameters{};
    if (holder) holder->ResetPerks();
    HandPerksToStatistics();
    // The mounts must be free again before the default weapon asks for one.
    ResetWeaponAnchors();
    AddDefaultWeapon();
}

void Player::SetupWeaponFactories() {
    projectileFactory = std::make_unique<Game::Weapon::ProjectileWeaponFactory>();
    // The handler holds an object reference and checks it, so a shot reported after the hero is
    // gone raises nothing.
    projectileFactory->AddFireHandler([self = platform::ObjRef<Player>(this)] {
        if (Player* player = self.get()) player->WeaponFired.Raise();
    });
    // The hit handlers keep this pointer, so the statistics manager has to outlive the projectile
    // factory's use of them.
    Game::GameStats::GameStatsManager* stats = &Game::GameStats::GameStatsManager::Instance();
    projectileFactory->AddHitHandler([stats] { stats->AddHit(); });
    projectileFactory->AddFirstHitPerShotHandler([stats] { stats->AddShotWithHit(); });
    artilleryFactory = std::make_unique<Game::Weapon::ArtilleryWeaponFactory>();
    meleeFactory = std::make_unique<Game::Weapon::WeaponFactory>();
}

void Player::AddDefaultWeapon() {
    Game::Weapon::WeaponFactory* factory = nullptr;
    if (dynamic_cast<Game::Weapon::ProjectileWeaponData*>(defaultWeapon))
        factory = projectileFactory.get();
    else if (dynamic_cast<Game::Weapon::ArtilleryWeaponData*>(defaultWeapon))
        factory = artilleryFactory.get();
    else if (dynamic_cast<Game::Weapon::MeleeWeaponData*>(defaultWeapon))
        factory = meleeFactory.get();
    // A null defaultWeapon fails all three casts and ends up here too, with an empty description
    // in the message.
    if (!factory) {
        platform::Log::Error("Failed to setup default weapon: unknown weapon data " +
                                 (defaultWeapon ? defaultWeapon->ToString() : std::string()),
                             this);
        return;
    }
    // The default weapon takes the same route as a later upgrade, so it gets its mount and damage
    // modifier through the same events.
    HandleUpgrade(factory->CreatePerkUpgrade(*defaultWeapon));
}

void Player::HandleUpgrade(const Core::Perk::PerkUpgrade& upgrade) {
    Core::Perk::PerksHolder* holder = perksHolder.get();
    if (!holder) {
        platform::Log::Error("Player has no perks holder: upgrade \"" + upgrade.name + "\" not applied",
                             this);
        return;
    }
    holder->HandleUpgrade(upgrade);
    // The upgrade may have created a weapon that has not yet received the hero's damage modifier.
    if (dynamic_cast<Game::Weapon::WeaponData*>(upgrade.data)) ApplyParamsToAllWeapon();
}

void Player::UpgradeParameters(const Core::HeroParameters& upgradeParameters) {
    _upgradeParameters.Upgrade(upgradeParameters);
    ApplyParamsToAllWeapon();
}

void Player::ApplyParamsToAllWeapon() {
    Core::Perk::PerksHolder* holder = perksHolder.get();
    if (!holder) return;
    for (const auto& perk : *holder->GetPerks()) {
        // Weapons receive the full product, not the latest change, so applying it repeatedly does
        // not compound.
        if (auto* weapon = dynamic_cast<Core::Perk::WeaponPerk*>(perk.get()))
            weapon->SetDamageMod(DamageMod());
    }
}

// Covers the receivers present under the hero during Awake; OnPerkCreated connects those of
// weapons made later.
void Player::SetupDamageReceivers() {
    for (DamageReceiver* receiver : GetComponentsInChildren<DamageReceiver>()) {
        receiver->Damaged += [self = platform::ObjRef<Player>(this)](float damage) {
            if (Player* player = self.get()) player->TakeDamage(damage);
        };
    }
}

bool Player::IsAimEnabled() const {
    const AimController* aim = aimController.get();
    return aim && aim->isActiveAndEnabled();
}

float Player::magnetRadius() const {
    const platform::SphereCollider* magnet = _magnetCollider.get();
    return magnet ? magnet->radius() : 0.0f;
}

// Meant to run once per hero: clearing the list does not detach handlers added earlier, so a
// second run would count each drag twice. Processors inactive at this moment are left out, even if
// they are enabled later.
void Player::SetupInput() {
    _inputProcessors.clear();
    for (InputProcessor* processor :
         platform::Engine::Current().scene().FindObjectsOfType<InputProcessor>()) {
        if (!processor->isActiveAndEnabled()) continue;
        _inputProcessors.emplace_back(processor);
        processor->OnInputDelta += [self = platform::ObjRef<Player>(this)](platform::Vector2 delta) {
            if (Player* player = self.get()) player->OnInputDelta(delta);
        };
    }
}

void Player::OnInputDelta(const platform::Vector2& delta) {
    // Processors keep reporting in a paused game, the keyboard one in real time, so the pause is
    // enforced here.
    if (platform::Time::timeScale() <= 0.0f) return;
    if (IsAimEnabled() && _config && _config->SmoothAim()) {
        ProcessHorizontalAim(delta.x);
        ProcessVerticalAim(delta.y);
    } else {
        ProcessSlide(delta.x);
    }
}

void Player::ProcessSlide(float deltaX) {
    const float width = _config ? _config->MovingZoneWidth() : 8.0f;
    platform::Vector3 position = transform().localPosition();
    // The zone is centred on local x 0. With width 8, a drag across a quarter of the screen moves
    // the hero 2 units; from 3 that would be 5, so it stops at 4.
    position.x = std::clamp(position.x + width * deltaX, -width / 2.0f, width / 2.0f);
    transform().SetLocalPosition(position);
}

void Player::ProcessHorizontalAim(float deltaX) {
    if (AimController* aim = aimController.get()) {
        const float sensitivity = _config ? _config->HorizontalAimSensitivity() : 20.0f;
        aim->Rotate({sensitivity * deltaX, 0.0f});
    }
}

void Player::ProcessVerticalAim(float deltaY) {
    if (AimController* aim = aimController.get()) {
        const float sensitivity = _config ? _config->VerticalAimSensitivity() : 50.0f;
        aim->Rotate({0.0f, sensitivity * deltaY});
    }
}

void Player::UpdateAim() {
    if (!IsAimEnabled()) return;
    const platform::Vector3 point = aimController->Raycast();
    for (const auto& anchor : _weaponAnchorTransforms) {
        if (WeaponAnchor* mount = anchor.get()) mount->Aim(point);
    }
    // Runs after the mounts have aimed, so the turn back shows in their aim from the next frame.
    ProcessAimReturn();
}

void Player::ProcessAimReturn() {
    float yaw = aimController->transform().eulerAngles().y;
    // Angles above 180 become negative, 350 turning into -10, so the aim returns the short way
    // round.
    if (yaw > 180.0f) yaw -= 360.0f;
    const float rate = _config ? _config->ReturnSlideRate() : 0.05f;
    const float slide = _config ? _config->ReturnSlideSensitivity() : 1.5f;
    // With the fallback settings, a yaw of 10 and a frame of 0.02 s give 0.01: the aim gets a
    // rotation of -0.2 while the hero slides 0.12 units towards the side aimed at. Both shrink as
    // the yaw nears 0.
    const float a = yaw * rate * platform::Time::deltaTime();
    ProcessHorizontalAim(-a);
    ProcessSlide(a * slide);
}

void Player::SetupWeaponAnchors() {
    ResetWeaponAnchors();
    Core::Perk::PerksHolder* holder = perksHolder.get();
    if (!holder) return;
    const platform::ObjRef<Player> self(this);
    holder->Upgraded += [self](Core::Perk::IPerkData& data) {
        if (Player* player = self.get()) player->SpawnUpgradeEffect(data);
    };
    holder->BeforeCreate += [self](Core::Perk::IPerkData& data) {
        if (Player* player = self.get()) player->OnBeforePerkCreated(data);
    };
    holder->Created += [self](Core::Perk::IPerk& perk) {
        if (Player* player = self.get()) player->OnPerkCreated(perk);
    };
}

// Mounts are later taken from the back of the free list, so the last one configured is used first.
void Player::ResetWeaponAnchors() {
    _freeWeaponAnchors.clear();
    _usedWeaponAnchors.clear();
    _usedWeaponOrder.clear();
    for (const auto& anchor : _weaponAnchorTransforms)
        _freeWeaponAnchors.push_back(anchor);
}

WeaponAnchor* Player::UsedWeaponAnchor(const std::string& weaponName) const {
    const auto found = _usedWeaponAnchors.find(weaponName);
    return found == _usedWeaponAnchors.end() ? nullptr : found->second.get();
}

void Player::OnBeforePerkCreated(Core::Perk::IPerkData& perkData) {
    auto* weapon = dynamic_cast<Game::Weapon::WeaponData*>(&perkData);
    if (!weapon) {
        SpawnUpgradeEffect(perkData);
        return;
    }
    // The hero itself is the parent unless a projectile weapon finds a free mount; with none left,
    // or a destroyed one, the weapon stays on the hero.
    platform::Transform* parent = &transform();
    if (weapon->WeaponTemplate()) {
        if (dynamic_cast<Game::Weapon::ProjectileWeaponData*>(weapon) && !_freeWeaponAnchors.empty()) {
            const platform::ObjRef<WeaponAnchor> anchor = _freeWeaponAnchors.back();
            _freeWeaponAnchors.pop_back();
            if (WeaponAnchor* mount = anchor.get()) {
                mount->SetTarget(gameObject());
                parent = &mount->transform();
                if (platform::SphereCollider* magnet = _magnetCollider.get()) {
                    // The factor compounds with each mounted weapon: at 1.2, a radius of 2 becomes
                    // 2.4 and then 2.88.
                    magnet->SetRadius(magnet->radius() *
                                      (_config ? _config->MultiplyMagnetRadiusByNewWeapon() : 1.2f));
                }
                // A name already in use keeps its first mount, and the order list gains a name
                // just when the map does, so it holds no duplicates.
                if (_usedWeaponAnchors.emplace(weapon->Name(), anchor).second)
                    _usedWeaponOrder.push_back(weapon->Name());
            }
        }
        weapon->SetParent(&parent->gameObject());
        const Core::Perk::PerksHolder* holder = perksHolder.get();
        // The first perk, such as the default weapon after a reset, appears without an upgrade
        // effect.
        if (holder && holder->GetPerks()->empty()) return;
    }
    SpawnUpgradeEffect(*parent);
}

void Player::OnPerkCreated(Core::Perk::IPerk& perk) {
    auto* weaponPerk = dynamic_cast<Core::Perk::WeaponPerk*>(&perk);
    Game::Weapon::WeaponController* weapon = weaponPerk ? weaponPerk->Weapon() : nullptr;
    if (!weapon) return;
    DamageReceiver* receiver = weapon->GetComponentInChildren<DamageReceiver>();
    if (!receiver) return;
    receiver->groupParent = &gameObject();
    receiver->Damaged += [self = platform::ObjRef<Player>(this)](float damage) {
        if (Player* player = self.get()) player->TakeDamage(damage);
    };
}

// A player perk shows its effect on the mounts in use, a weapon upgrade on that weapon's own
// mount. Other data shows nothing.
void Player::SpawnUpgradeEffect(Core::Perk::IPerkData& perkData) {
    if (dynamic_cast<Core::Perk::PlayerPerkData*>(&perkData)) {
        SpawnPlayerUpgradeEffect();
    } else if (dynamic_cast<Game::Weapon::WeaponData*>(&perkData)) {
        SpawnWeaponUpgradeEffect(perkData.Name());
    }
}

void Player::SpawnPlayerUpgradeEffect() {
    for (const std::string& name : _usedWeaponOrder) {
        if (WeaponAnchor* anchor = UsedWeaponAnchor(name)) SpawnUpgradeEffect(anchor->transform());
    }
}

void Player::SpawnWeaponUpgradeEffect(const std::string& weaponName) {
    WeaponAnchor* anchor = UsedWeaponAnchor(weaponName);
    // Weapons without a mount show the effect on the hero.
    SpawnUpgradeEffect(anchor ? anchor->transform() : transform());
}

void Player::MakeRoomForPerks(std::size_t perks, std::size_t bonuses) {
    if (Core::Perk::PerksHolder* holder = perksHolder.get()) holder->MakeRoomFor(perks);
    if (auto* factory = dynamic_cast<Core::Perk::PlayerPerkFactory*>(playerPerkFactory.get()))
        factory->MakeRoomFor(bonuses);
}

void Player::WarmUpgradeEffects(Game::RunnerPoolManager& pools) const {
    // One effect per mount, as a player perk can need them all at once, and one more for the hero.
    if (const platform::GameObject* effect = _config ? _config->PerkUpgradeEffect() : nullptr)
        pools.WarmEffectPool(*effect, _weaponAnchorTransforms.size() + 1);
}

void Player::SpawnUpgradeEffect(platform::Transform& parent) {
    const platform::GameObject* effectTemplate = _config ? _config->PerkUpgradeEffect() : nullptr;
    Game::RunnerPoolManager* pools = Game::RunnerPoolManager::Instance();
    if (!effectTemplate || !pools) return;
    platform::GameObject* taken = pools->GetNewEffect(*effectTemplate);
    if (!taken) return;
    platform::GameObject& effect = *taken;
    effect.transform().SetParent(&parent, true);
    // Set after parenting so that a turned mount does not tilt the effect; its position then takes
    // x and y from the parent with z fixed at 0.
    effect.transform().SetRotation(platform::math::kIdentity);
    const platform::Vector3 at = parent.position();
    effect.transform().SetPosition({at.x, at.y, 0.0f});
}
