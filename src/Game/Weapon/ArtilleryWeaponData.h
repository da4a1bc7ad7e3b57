#pragma once
// A weapon that sends shells onto random points of a rectangle ahead of the hero: dropped from the
// sky without a model, lobbed from the muzzle with one.

#include "Game/Weapon/ProjectileChargeData.h"
#include "Game/Weapon/WeaponData.h"
#include "platform/core/Math.h"

namespace Game::Weapon {

class ArtilleryWeaponData : public WeaponData {
public:
    float MinDistance() const { return _minDistance; }
    float MaxDistance() const { return _maxDistance; }
    float LeftBorder() const { return _leftBorder; }
    float RightBorder() const { return _rightBorder; }
    float MaxHeight() const { return _maxHeight; }
    float BulletSpawnHeight() const { return _bulletSpawnHeight; }
    const platform::Vector3& Direction() const { return _direction; }
    bool LongParabolicTrajectory() const { return _longParabolicTrajectory; }
    const Weapon::ChargeData& ChargeData() const override { return _chargeData; }
    const ProjectileChargeData& ProjectileCharge() const { return _chargeData; }

    // Each shell (a BulletController) goes to a random point of the target rectangle: dropped from
    // the sky without a model, lobbed from the muzzle on an arc of apex MaxHeight with one.
    ChargeInitializer CreateInitializer(platform::GameObject& weaponObject) const override;
    // The launch velocity from `start` that climbs MaxHeight and comes back to start's height at
    // (targetX, targetZ), under gravity of length g.
    platform::Vector3 LobVelocity(const platform::Vector3& start, float targetX, float targetZ,
                                  float g) const;

    template <class V>
    void Fields(V& v) {
        WeaponData::Fields(v);
        v("_minDistance", _minDistance);
        v("_maxDistance", _maxDistance);
        v("_leftBorder", _leftBorder);
        v("_rightBorder", _rightBorder);
        v("_maxHeight", _maxHeight);
        v("_bulletSpawnHeight", _bulletSpawnHeight);
        v("_direction", _direction);
        v("_longParabolicTrajectory", _longParabolicTrajectory);
        v("_chargeData", _chargeData);
    }

private:
    float _minDistance = 0.0f;
    float _maxDistance = 0.0f;
    float _leftBorder = -4.0f;
    float _rightBorder = 4.0f;
    float _maxHeight = 15.0f;
    float _bulletSpawnHeight = 30.0f;
    platform::Vector3 _direction{0.0f, -1.0f, 0.0f};
    bool _longParabolicTrajectory = false;
    ProjectileChargeData _chargeData;
};

}  // namespace Game::Weapon
