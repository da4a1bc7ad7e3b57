#include "Game/Weapon/WeaponData.h"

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

ChargeInitializer WeaponData::CreateInitializer(platform::GameObject& weaponObject) const {
    platform::Transform& launchPoint = WeaponTemplate() ? FindMuzzle(weaponObject) : weaponObject.transform();
    platform::ObjRef<platform::Transform> point(&launchPoint);
    return ChargeInitializer([point](ChargeController& charge) {
        if (platform::Transform* at = point.get()) charge.SetStartPosition(at->position());
    });
}

}  // namespace Game::Weapon
