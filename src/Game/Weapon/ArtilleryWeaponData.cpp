/*
 * Aims each new shell through the callback that CreateInitializer builds, which sets its start,
 * direction and speed. The callback keeps a pointer to this description, so the description must
 * outlive it. Dropping or lobbing is settled once, when the callback is built, while the target
 * point is drawn anew for each shell.
 */
#include "Game/Weapon/ArtilleryWeaponData.h"

#include <cmath>

#include "Game/Weapon/BulletController.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"

namespace Game::Weapon {

namespace math = platform::math;
using platform::Vector3;

// The fall back to start's height lasts as long as the climb, so the horizontal distance is spread
// over 2t. With _maxHeight 20 and g 10, t is 2, the upward speed is 20, and a target 40 ahead
// needs 10 forward. g must be above 0.
Vector3 ArtilleryWeaponData::LobVelocity(const Vector3& start, float targetX, float targetZ, float g) const {
    const float t = std::sqrt(_maxHeight / (g * 0.5f));  // the climb to the apex
    return {(targetX - start.x) / (2.0f * t), g * t, (targetZ - start.z) / (2.0f * t)};
}

ChargeInitializer ArtilleryWeaponData::CreateInitializer(platform::GameObject& weaponObject) const {
    platform::ObjRef<platform::Transform> muzzle;
    if (WeaponTemplate()) muzzle = &FindMuzzle(weaponObject);
    // Kept apart from the reference, so that a muzzle lost later is not mistaken for a weapon that
    // drops its shells.
    const bool lobbed = static_cast<bool>(muzzle);
    return ChargeInitializer([this, muzzle, lobbed](ChargeController& charge) {
        auto* shell = dynamic_cast<BulletController*>(&charge);
        if (!shell) return;
        if (!lobbed) {
            const float z = platform::Random::Range(_minDistance, _maxDistance);
            const float x = platform::Random::Range(_leftBorder, _rightBorder);
            shell->SetStartPosition({x, _bulletSpawnHeight, z});
            shell->SetDirection(_direction);
            shell->SetSpeed(_chargeData.Speed());
            return;
        }
        platform::Transform* at = muzzle.get();
        if (!at) return;  // the weapon is gone
        const Vector3 s = at->position();
        shell->SetStartPosition(s);
        const float zT = platform::Random::Range(_minDistance, _maxDistance);
        const float xT = platform::Random::Range(_leftBorder, _rightBorder);
        const Vector3 v = LobVelocity(s, xT, zT, math::Magnitude(platform::Physics::gravity()));
        const float speed = math::Magnitude(v);
        shell->SetDirection(speed > 1e-5f ? v / speed : math::kZero);
        shell->SetSpeed(speed);
        shell->EnableGravity(true);
    });
}

}  // namespace Game::Weapon
