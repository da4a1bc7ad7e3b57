#include <gtest/gtest.h>

#include "Core/Perk/PerkSet.h"
#include "Core/Perk/WeaponPerk.h"
#include "Game/Weapon/AreaDamageController.h"
#include "Game/Weapon/BulletController.h"
#include "Game/Weapon/CombatTestKit.h"
#include "Game/Weapon/MeleeWeaponData.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponController.h"
#include "Game/Weapon/WeaponFactory.h"

using namespace combat_test;
using namespace Game::Weapon;

namespace {

class WeaponFactoryTest : public CombatTest {
protected:
    void SetUp() override {
        Load({BulletTemplate("templates/Bullet", "BulletController"),
              {"templates/Blade", R"({"type": "Template", "root": {"name": "Blade", "components": [
                  {"type": "SphereCollider", "isTrigger": true, "radius": 1}, {"type": "AreaDamageController"}]}})"},
              {"templates/GunModel",
               R"({"type": "Template", "root": {"name": "GunModel", "position": [0, 1, 0],
                  "scale": [2, 2, 2], "children": [{"name": "Muzzle", "position": [0, 0, 0.5]}]}})"},
              {"weapons/Gun1", R"({"type": "ProjectileWeaponData", "weaponTemplate": "templates/GunModel",
                  "shotDelay": 0.25, "charges": 100, "reloadTime": 0.5, "chargeData": {"collisionLayerMask": [9],
                  "damage": 4, "speed": 40, "lifetime": 1, "template": "templates/Bullet"}})"},
              {"weapons/Gun", R"({"type": "PerkSet", "name": "Gun", "perks": ["weapons/Gun1"]})"},
              {"weapons/Blade", R"({"type": "MeleeWeaponData", "name": "Blade", "reloadTime": 0.5,
                  "chargeData": {"collisionLayerMask": [9], "damage": 3, "lifetime": 0.25, "template": "templates/Blade"}})"}});
        db().Find<Core::Perk::PerkSet>("weapons/Gun")->InitPerks();
    }
};

TEST_F(WeaponFactoryTest, BuildsTheWeaponUnderItsAttachmentPointKeepingItsWorldSize) {
    auto& gun = Data<ProjectileWeaponData>("weapons/Gun1");
    platform::GameObject& anchor = engine.scene().CreateObject("Anchor");
    anchor.transform().SetLocalScale({4, 4, 4});
    gun.SetParent(&anchor);
    ProjectileWeaponFactory factory;
    int fired = 0;
    factory.AddFireHandler([&] { ++fired; });
    WeaponController* weapon = factory.CreateWeaponController(gun);
    gun.SetParent(nullptr);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->gameObject().name(), "GunModel");
    EXPECT_EQ(weapon->transform().parent(), &anchor.transform());
    EXPECT_EQ(weapon->transform().localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(weapon->transform().lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(weapon->chargeFactory, &factory);
    EXPECT_EQ(weapon->weaponData, &gun);
    EXPECT_TRUE(weapon->isReloading());
    weapon->EndReloading();
    weapon->PullTheTrigger(false);
    EXPECT_EQ(fired, 1);
}

TEST_F(WeaponFactoryTest, AWeaponPerkFiresPooledBulletsThatHitAndComeBack) {
    Target& target = AddTarget({0, 1, 6});
    target.object->transform().SetLocalScale({8, 4, 1});
    ProjectileWeaponFactory factory;
    int hits = 0;
    factory.AddHitHandler([&] { ++hits; });
    auto perk = factory.CreatePerk(*db().Find<Core::Perk::PerkSet>("weapons/Gun")->GetPerkByLevel(1));
    ASSERT_NE(perk, nullptr);
    EXPECT_EQ(perk->Level(), 1);
    auto& weapon = *static_cast<Core::Perk::WeaponPerk&>(*perk).Weapon();
    weapon.SetDamageMod(1.5f);
    for (int i = 0; i < 5 * 60; ++i) {  // 5 s at 60 frames a second
        engine.Frame(1.0f / 60.0f);
        perk->Iterate();
    }
    // A shot every 0.25 s from 0.5 s on; each bullet needs about 0.14 s to reach the target.
    EXPECT_GE(target.damages.size(), 17u);
    EXPECT_LE(target.damages.size(), 19u);
    EXPECT_EQ(target.damages.front(), 6.0f);
    EXPECT_EQ(hits, static_cast<int>(target.damages.size()));
    const auto* pool = pools->FindChargePool(Template("templates/Bullet"));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->busyCount() + pool->freeCount(), 1u) << "one bullet in flight at a time, reused";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(WeaponFactoryTest, MeleeVolumesAreFreshCopiesThatAreDestroyedAtTheEndOfTheirLifetime) {
    Target& target = AddTarget({0, 0, 0});
    WeaponFactory factory;  // what the hero uses for melee weapons
    auto perk = factory.CreatePerk(Data<MeleeWeaponData>("weapons/Blade"));
    auto& weapon = *static_cast<Core::Perk::WeaponPerk&>(*perk).Weapon();
    weapon.SetDamageMod(1.0f);
    for (int i = 0; i < 4; ++i) {  // 0.5 s
        engine.Frame(0.125f);
        perk->Iterate();
    }
    ASSERT_NE(engine.scene().FindObjectOfType<AreaDamageController>(), nullptr);
    for (int i = 0; i < 3; ++i) {
        engine.Frame(0.125f);
        perk->Iterate();
    }
    EXPECT_EQ(target.damages, std::vector<float>{3.0f}) << "touched once, damaged once";
    EXPECT_EQ(engine.scene().FindObjectOfType<AreaDamageController>(), nullptr) << "destroyed after 0.25 s";
}

}  // namespace
