#include "Game/Weapon/WeaponController.h"

#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "Game/RuntimeParent.h"
#include "Game/Weapon/ChargeController.h"
#include "Game/Weapon/IChargeFactory.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace Game::Weapon {

namespace {
// The smallest positive single-precision number: added to the time since the refill so that the first
// charge after a reload counts as due in the very frame the reload ends (for delays under 2 s).
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// A slow device fires several charges in most frames, and would say so every frame. Each weapon (by name,
// so the rifles of a crowd of enemies count as one) says it the first time, then at most once in this many
// seconds of real time.
constexpr float kManyChargesQuietSeconds = 10.0f;

bool ShouldWarnOfManyCharges(const std::string& weapon) {
    static std::unordered_map<std::string, float> lastSaid;
    static unsigned clockRun = 0;
    if (clockRun != platform::Time::clockRun()) {  // a new engine: earlier times mean nothing
        clockRun = platform::Time::clockRun();
        lastSaid.clear();
    }
    const float now = platform::Time::realtimeSinceStartup();
    const auto said = lastSaid.find(weapon);
    if (said != lastSaid.end() && now - said->second < kManyChargesQuietSeconds) return false;
    lastSaid.insert_or_assign(weapon, now);
    return true;
}
}  // namespace

void WeaponController::Setup(WeaponData& data) {
    weaponData = &data;
    _chargeInitializer = data.CreateInitializer(gameObject());
    StartReloading();
}

void WeaponController::StartReloading() {
    _isReloading = true;
    _reloadEndTime = platform::Time::time() + (weaponData ? weaponData->ReloadTime() : 0.0f);
}

void WeaponController::EndReloading() {
    _remainingCharges = weaponData ? weaponData->Charges() : 0;
    _reloadEndTime = platform::Time::time();
    _isReloading = false;
}

void WeaponController::ProcessFiring() {
    if (!weaponData) return;
    const float now = platform::Time::time();
    if (_isReloading) {
        const float left = _reloadEndTime - now;
        if (_preFireWaiting && left <= _preFireDelay) {
            _preFireWaiting = false;
            PreFire.Raise();
        }
        if (left > 0.0f) return;
        EndReloading();
    }
    const float elapsed = now - _lastShotTime;
    const float shotDelay = weaponData->ShotDelay();
    if (_preFireWaiting && _preFireDelay >= shotDelay - elapsed) {
        _preFireWaiting = false;
        PreFire.Raise();
    }
    if (elapsed < shotDelay) return;

    const int n = ChargesThisFrame(now, elapsed);
    if (n > 1 && shotDelay > 0.0f && ShouldWarnOfManyCharges(weaponData->Name())) {
        platform::Log::Warning(
            "Weapon: " + weaponData->Name() + "; " + std::to_string(n) + " charges at one frame", this);
    }
    for (int i = 0; i < n && _remainingCharges > 0 && chargeFactory; ++i)
        Fire(i != 0);
    if (_remainingCharges <= 0) StartReloading();
    _preFireWaiting = true;
}

int WeaponController::ChargesThisFrame(float now, float elapsed) const {
    const float shotDelay = weaponData->ShotDelay();
    if (shotDelay == 0.0f) return weaponData->Charges();
    // Kept in single precision on purpose: 1.4e-45 / a delay of 2 s or more rounds to 0.
    volatile float sinceRefill = (now - _reloadEndTime) + kEpsilon;
    float quotient = 0.0f;
    bool roundUp = false;
    if (sinceRefill < elapsed) {
        quotient = sinceRefill / shotDelay;
        roundUp = true;
    } else {
        quotient = elapsed / shotDelay;
    }
    if (!std::isfinite(quotient) || quotient <= 0.0f) return 0;
    // The loop stops at the magazine's end anyway; the cap only keeps the conversion defined.
    constexpr float kMaxCharges = 1e9f;
    if (quotient > kMaxCharges) quotient = kMaxCharges;
    return static_cast<int>(roundUp ? std::ceil(quotient) : std::trunc(quotient));
}

void WeaponController::PullTheTrigger(bool silent) {
    if (weaponData && _remainingCharges > 0) Fire(silent);
}

void WeaponController::Fire(bool silent) {
    if (!chargeFactory) return;  // nothing to fire with: the magazine stays as it is
    // A charge the factory cannot make (it logs why) still uses up its place in the magazine.
    if (ChargeController* charge = chargeFactory->CreateCharge(weaponData->ChargeData())) {
        charge->transform().SetParent(&RuntimeParent::Instance().transform());
        _chargeInitializer.Init(*charge);
        charge->Damaged.SubscribeAll(ChargeDamaged);
        charge->FirstDamaged.SubscribeAll(ChargeFirstDamaged);
        charge->SetSilent(silent);
        charge->SetDamageMod(_damageMod);
        charge->FireInternal();
        charge->CheckLifetime();
    }
    --_remainingCharges;
    _lastShotTime = platform::Time::time();
    Fired.Raise();
}

}  // namespace Game::Weapon
