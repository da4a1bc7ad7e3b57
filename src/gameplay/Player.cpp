#include "gameplay/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Configs/XPListConfig.h"
#include "Core/Perk/PlayerPerkFactory.h"
#include "Core/Perk/WeaponPerk.h"
#include "Core/Utils/TarvoUtils.h"
#include "Game/GameStats/GameStatsManager.h"
#include "gameplay/Collectable.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/VibrationManager.h"
#include "gameplay/XPCollectable.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace {

// The shortest text that reads back as the same float, the way the game's texts print numbers:
// "50", "12.5", "0.1", and "1E+15" or "1E-05" only for very large or small values.
std::string FormatNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";
    char buffer[48];
    int precision = 1;
    for (; precision < 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    const std::string text = buffer;  // "-d.ddde+XX"
    const bool negative = text[0] == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        return out + exp;
    }
    if (exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto whole = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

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
    playerPerkFactory = std::make_unique<Core::Perk::PlayerPerkFactory>(this);
    if (platform::SphereCollider* magnet = _magnetCollider.get()) _defaultMagnetRadius = magnet->radius();
}

void Player::Start() {
    HandPerksToStatistics();
}

void Player::HandPerksToStatistics() {
    if (Core::Perk::PerksHolder* holder = perksHolder.get()) {
        Game::GameStats::GameStatsManager::Instance().SetPerkList(holder->GetPerks());
    }
}

void Player::Update() {
    ProcessRegeneration();
}

const Core::HeroParameters& Player::BaseParameters() const {
    static const Core::HeroParameters defaults;
    return _config ? _config->BaseParameters() : defaults;
}

float Player::MaxHp() const {
    return BaseParameters().maxHealth + _upgradeParameters.maxHealth;
}

float Player::DamageMod() const {
    return BaseParameters().damageMod * _upgradeParameters.damageMod;
}

float Player::GetXpForLevel(int level) const {
    if (!_config || !_config->MaxXps()) return Configs::XPListConfig::kUnreachable;
    return _config->MaxXps()->GetXpForLevel(level);
}

void Player::TakeDamage(float value) {
    if (std::isnan(value)) {
        platform::Log::Error("Damage of NaN ignored", this);
        return;
    }
    const float maxHp = MaxHp();
    _hp01 = Fraction(_hp01 * maxHp - value, maxHp);
    platform::Log::Info("<color=red>Received " + FormatNumber(value) + " damage</color>", this);
    HpValueChanged.Raise(Hp());
    DamageReceived.Raise();
    if (Hp() <= 0.0f) PlayerDied.Raise();
    _lastHitTime = platform::Time::time();
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->VibrateHigh();
}

void Player::AddHp(float added) {
    const float maxHp = MaxHp();
    _hp01 = Fraction(std::min(_hp01 * maxHp + added, maxHp), maxHp);
}

void Player::ProcessRegeneration() {
    const Core::HeroParameters& base = BaseParameters();
    if (base.regenerationHitDelay > platform::Time::time() - _lastHitTime) return;
    AddHp(platform::Time::deltaTime() * base.regenerationPerSec);
}

void Player::AddXp(float value) {
    if (!std::isfinite(value)) {
        platform::Log::Error("Experience gain of " + FormatNumber(value) + " ignored: it is not a number",
                             this);
        return;
    }
    _xp += value;
    int levelsGained = 0;
    while (_xp >= GetXpForLevel(_level)) {
        const float need = GetXpForLevel(_level);
        // A curve whose last entries cost nothing, or a gain so large that paying for a level no longer
        // changes it, would level up for ever.
        if (need > 0.0f && _xp - need == _xp) {
            platform::Log::Error("Experience " + FormatNumber(_xp) + " is too large to pay for level " +
                                     std::to_string(_level + 1) + " with " + FormatNumber(need),
                                 this);
            break;
        }
        if (++levelsGained > kMaxLevelsPerGain) {
            platform::Log::Error("Experience curve gives more than " + std::to_string(kMaxLevelsPerGain) +
                                     " levels for one gain; its entries must be above 0",
                                 this);
            break;
        }
        _xp -= need;
        _level += 1;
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
    if (auto* xp = dynamic_cast<XPCollectable*>(collectable)) AddXp(xp->Value());
    platform::Destroy(collectable->gameObject());
}

void Player::ResetState() {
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
            if (auto* weapon = dynamic_cast<Core::Perk::WeaponPerk*>(perk.get())) weapon->DestroySelf();
        }
    }
    _upgradeParameters = Core::HeroParameters{};
    if (holder) holder->ResetPerks();
    HandPerksToStatistics();
}

void Player::HandleUpgrade(const Core::Perk::PerkUpgrade& upgrade) {
    Core::Perk::PerksHolder* holder = perksHolder.get();
    if (!holder) {
        platform::Log::Error("Player has no perks holder: upgrade \"" + upgrade.name + "\" not applied",
                             this);
        return;
    }
    holder->HandleUpgrade(upgrade);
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
        if (auto* weapon = dynamic_cast<Core::Perk::WeaponPerk*>(perk.get()))
            weapon->SetDamageMod(DamageMod());
    }
}

void Player::SetupDamageReceivers() {
    for (DamageReceiver* receiver : GetComponentsInChildren<DamageReceiver>()) {
        receiver->Damaged += [self = platform::ObjRef<Player>(this)](float damage) {
            if (Player* player = self.get()) player->TakeDamage(damage);
        };
    }
}
