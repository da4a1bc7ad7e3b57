#include "Game/Weapon/WeaponData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Weapon/ChargeController.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

namespace Game::Weapon {

platform::Transform* WeaponData::FindRecursively(platform::Transform& parent, std::string_view name) {
    if (parent.gameObject().name() == name) return &parent;
    for (platform::Transform* child : parent.children()) {
        if (platform::Transform* found = FindRecursively(*child, name)) return found;
    }
    return nullptr;
}

platform::Transform& WeaponData::FindMuzzle(platform::GameObject& weaponObject) const {
    if (platform::Transform* muzzle = FindRecursively(weaponObject.transform(), MuzzleName)) return *muzzle;
    platform::Log::Error("Muzzle not found in this weapon! " + name(), this);
    return weaponObject.transform();
}

int WeaponData::MostChargesOut() const {
    // Past this a weapon fires faster than any pool should try to keep up with ahead of time.
    constexpr double kMost = 256.0;
    if (_charges <= 0) return 0;
    const double life = std::max(0.0, static_cast<double>(ChargeData().Lifetime())) + 1.0 / 30.0;
    // A magazine runs from its first shot to the next one's first: its shots, then the reload.
    const double period = static_cast<double>(_reloadTime) + (_charges - 1) * static_cast<double>(_shotDelay);
    double out = period > 0.0 ? _charges * (std::floor(life / period) + 1.0) : kMost;
    if (_shotDelay > 0.0f) out = std::min(out, std::floor(life / static_cast<double>(_shotDelay)) + 1.0);
    return static_cast<int>(std::min(out, kMost));
}

ChargeInitializer WeaponData::CreateInitializer(platform::GameObject& weaponObject) const {
    platform::Transform& launchPoint = WeaponTemplate() ? FindMuzzle(weaponObject) : weaponObject.transform();
    platform::ObjRef<platform::Transform> point(&launchPoint);
    return ChargeInitializer([point](ChargeController& charge) {
        if (platform::Transform* at = point.get()) charge.SetStartPosition(at->position());
    });
}

}  // namespace Game::Weapon
