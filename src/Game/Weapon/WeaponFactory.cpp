/*
 * Turns weapon data into a working weapon and supplies the charges it later fires. CreatePerk
 * calls CreateWeaponController, which makes the object, sets up its controller and names this
 * factory as the charge source; each shot then comes back through CreateCharge. The CreateCharge
 * versions share one path: take an object from the pool or as a copy, find the required charge
 * component on it, and give that component the charge data. They differ in how the object is taken
 * and which component it must carry.
 */
#include "Game/Weapon/WeaponFactory.h"

#include "Core/Perk/WeaponPerk.h"
#include "Core/Utils/TarvoUtils.h"
#include "Game/RunnerPoolManager.h"
#include "Game/Weapon/AreaDamageController.h"
#include "Game/Weapon/BulletController.h"
#include "Game/Weapon/ChargeController.h"
#include "Game/Weapon/WeaponController.h"
#include "Game/Weapon/WeaponData.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace Game::Weapon {

namespace {

// Divides axis by axis and treats a zero divisor as 1, so a parent flattened on one axis gives no
// infinity: (2, 2, 2) by (4, 0, 1) yields (0.5, 2, 2).
platform::Vector3 Divide(const platform::Vector3& a, const platform::Vector3& b) {
    const auto safe = [](float x) { return x == 0.0f ? 1.0f : x; };
    return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}

}  // namespace

platform::GameObject* WeaponFactory::CopyTemplate(const ChargeData& chargeData) {
    const platform::GameObject* chargeTemplate = chargeData.Template();
    if (!chargeTemplate) {
        platform::Log::Error("Charge data has no charge template");
        return nullptr;
    }
    const platform::Transform& placement = chargeTemplate->transform();
    return &platform::Instantiate(*chargeTemplate, placement.position(), placement.rotation());
}

platform::GameObject* WeaponFactory::TakeCopyFromPool(const ChargeData& chargeData) {
    const platform::GameObject* chargeTemplate = chargeData.Template();
    RunnerPoolManager* pools = RunnerPoolManager::Instance();
    // A missing template also goes this way, so that CopyTemplate logs it and returns nullptr.
    if (!chargeTemplate || !pools) return CopyTemplate(chargeData);
    return pools->GetNewChargeAsCopy(*chargeTemplate);
}

platform::GameObject* WeaponFactory::TakeFromPool(const ChargeData& chargeData) {
    const platform::GameObject* chargeTemplate = chargeData.Template();
    if (!chargeTemplate) {
        platform::Log::Error("Charge data has no charge template");
        return nullptr;
    }
    RunnerPoolManager* pools = RunnerPoolManager::Instance();
    if (!pools) {
        platform::Log::Error("No RunnerPoolManager in the scene to take charges from");
        return nullptr;
    }
    return pools->GetNewCharge(*chargeTemplate);
}

template <class T>
T* WeaponFactory::ChargeOf(platform::GameObject* object) {
    // No log here: the functions that take the object already report a missing template or pool
    // manager.
    if (!object) return nullptr;
    T* charge = object->GetComponent<T>();
    if (!charge) {
        platform::Log::Error(object->ToString() + " has no " + platform::ShortTypeName(typeid(T)), object);
    }
    return charge;
}

ChargeController* WeaponFactory::CreateCharge(const ChargeData& chargeData) {
    ChargeController* charge = ChargeOf<ChargeController>(TakeCopyFromPool(chargeData));
    if (charge) charge->SetChargeData(chargeData);
    return charge;
}

ChargeController* ProjectileWeaponFactory::CreateCharge(const ChargeData& chargeData) {
    BulletController* bullet = ChargeOf<BulletController>(TakeFromPool(chargeData));
    if (!bullet) return nullptr;
    bullet->SetChargeData(chargeData);
    bullet->SetDirection(platform::math::kForward);
    return bullet;
}

ChargeController* ArtilleryWeaponFactory::CreateCharge(const ChargeData& chargeData) {
    BulletController* shell = ChargeOf<BulletController>(TakeFromPool(chargeData));
    if (shell) shell->SetChargeData(chargeData);
    return shell;
}

ChargeController* AreaWeaponFactory::CreateCharge(const ChargeData& chargeData) {
    AreaDamageController* area = ChargeOf<AreaDamageController>(TakeCopyFromPool(chargeData));
    if (area) area->SetChargeData(chargeData);
    return area;
}

Core::Perk::PerkUpgrade WeaponFactory::CreatePerkUpgrade(Core::Perk::IPerkData& perkData) {
    // The upgrade receives the addresses of the data and of this factory, so both must still exist
    // when it is used.
    return Core::Perk::PerkUpgrade{perkData.Name(), &perkData, this};
}

std::shared_ptr<Core::Perk::IPerk> WeaponFactory::CreatePerk(Core::Perk::IPerkData& perkData) {
    auto* weaponData = dynamic_cast<WeaponData*>(&perkData);
    if (!weaponData) {
        platform::Log::Error("Weapon factory asked for a perk from " + perkData.ToString() +
                             ", which is no weapon data");
        return nullptr;
    }
    WeaponController* controller = CreateWeaponController(*weaponData);
    auto perk = std::make_shared<Core::Perk::WeaponPerk>(controller);
    perk->Upgrade(perkData);
    return perk;
}

WeaponController* WeaponFactory::CreateWeaponController(WeaponData& weaponData) {
    platform::GameObject* object = nullptr;
    if (const platform::GameObject* weaponTemplate = weaponData.WeaponTemplate()) {
        object = &platform::Instantiate(*weaponTemplate);
    } else {
        object = &platform::Engine::Current().scene().CreateObject(weaponData.Name());
    }
    platform::Transform& placement = object->transform();
    // Read before parenting, while it is still the weapon's own size. Dividing by the parent's
    // scale then keeps that size: a weapon of scale 2 under a parent of scale 4 gets local scale
    // 0.5.
    const platform::Vector3 worldScale = placement.lossyScale();
    if (platform::GameObject* parent = weaponData.Parent()) {
        placement.SetParent(&parent->transform(), false);
        placement.SetLocalScale(Divide(worldScale, parent->transform().lossyScale()));
    }
    auto& controller = Core::Utils::TarvoUtils::GetOrAddComponent<WeaponController>(*object);
    // Setup begins a reload, so a newly added controller has an empty magazine and cannot fire
    // before the lines below have wired it.
    controller.Setup(weaponData);
    // Held as a plain pointer and used at every shot, so the factory has to outlive the weapons it
    // builds.
    controller.chargeFactory = this;
    controller.Fired.SubscribeAll(_onFired);
    // Hit handlers travel in two steps: from the factory to the controller here, then from the
    // controller to each charge as it is fired.
    controller.ChargeDamaged.SubscribeAll(_onHit);
    controller.ChargeFirstDamaged.SubscribeAll(_onFirstHitPerShot);
    return &controller;
}

}  // namespace Game::Weapon
