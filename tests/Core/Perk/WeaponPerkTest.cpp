/*
 * Checks the perk that wraps a weapon controller and passes upgrades, setup, damage modifier and
 * destruction on to it. The fixture loads weapon descriptions, creates a weapon object for one of
 * them and hands its controller to a perk. Name, maximum, icon and kind are then read from the
 * description the weapon currently holds, while the level comes from the upgrade the perk was
 * given. The holder test at the end uses the same kind check to count perks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Core/Perk/PerkSet.h"
#include "Core/Perk/PerksHolder.h"
#include "Core/Perk/WeaponPerk.h"
#include "Game/Weapon/ArtilleryWeaponData.h"
#include "Game/Weapon/MeleeWeaponData.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponController.h"
#include "gameplay/HeroTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

using Core::Perk::PerkSet;
using Core::Perk::WeaponPerk;
using namespace Game::Weapon;

namespace {

// Gun is a set of two levels that differ in icon and reload time, so an upgrade is visible in
// both. Loose and Mortar are in no set and bring their own names.
class WeaponPerkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::RegisterHeroTypes();
        platform::Log::SetConsoleEnabled(false);
        ASSERT_TRUE(db().LoadTexts({
            {"weapons/Gun1", R"({"type": "ProjectileWeaponData", "icon": "gun", "reloadTime": 2})"},
            {"weapons/Gun2", R"({"type": "ProjectileWeaponData", "icon": "gun2", "reloadTime": 3})"},
            {"weapons/Gun",
             R"({"type": "PerkSet", "name": "Gun", "perks": ["weapons/Gun1", "weapons/Gun2"]})"},
            {"weapons/Loose", R"({"type": "MeleeWeaponData", "name": "Loose"})"},
            {"weapons/Mortar", R"({"type": "ArtilleryWeaponData", "name": "Mortar"})"},
        }));
        // Run directly because these tests take the levels straight from the database. Without it
        // Gun1 and Gun2 would have neither the name Gun nor their level numbers.
        db().Find<PerkSet>("weapons/Gun")->InitPerks();
    }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }
    platform::AssetDatabase& db() { return platform::AssetDatabase::Current(); }
    template <class T>
    T& Data(const char* path) {
        // Gives the database's own asset, so its address can be compared with the controller's
        // weaponData. The path must exist and be of type T.
        return *db().Find<T>(path);
    }
    // A weapon object with its controller, the way a factory makes it.
    WeaponController& Weapon(WeaponData& data) {
        auto& controller = engine.scene().CreateObject("Weapon").AddComponent<WeaponController>();
        controller.Setup(data);
        return controller;
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
};

}  // namespace

TEST_F(WeaponPerkTest, NameMaximumAndIconComeFromTheWeaponsDescriptionAndTheLevelFromTheUpgrade) {
    auto& gun1 = Data<ProjectileWeaponData>("weapons/Gun1");
    WeaponPerk perk(&Weapon(gun1));
    // The weapon already has its description from Setup, yet the perk has no level until its first
    // Upgrade.
    EXPECT_EQ(perk.Level(), 0);
    perk.Upgrade(gun1);
    EXPECT_EQ(perk.Name(), "Gun");
    EXPECT_EQ(perk.Level(), 1);
    EXPECT_EQ(perk.MaxLevel(), 2);
    EXPECT_EQ(perk.Icon(), "gun");
    perk.Upgrade(Data<ProjectileWeaponData>("weapons/Gun2"));
    EXPECT_EQ(perk.Level(), 2);
    EXPECT_EQ(perk.Icon(), "gun2");
    // The upgrade replaced the description on the weapon itself, which is why the icon changed
    // with it.
    EXPECT_EQ(perk.Weapon()->weaponData, &Data<ProjectileWeaponData>("weapons/Gun2"));
}

TEST_F(WeaponPerkTest, ADescriptionInNoSetGivesLevelAndMaximumZero) {
    auto& loose = Data<MeleeWeaponData>("weapons/Loose");
    WeaponPerk perk(&Weapon(loose));
    perk.Upgrade(loose);
    EXPECT_EQ(perk.Name(), "Loose");
    // The data's level is 0 as no set numbered it, so the perk stays at 0 even after an upgrade.
    EXPECT_EQ(perk.Level(), 0);
    EXPECT_EQ(perk.MaxLevel(), 0);
}

TEST_F(WeaponPerkTest, AnUpgradeSetsTheWeaponUpAgainWithAFullReload) {
    auto& gun1 = Data<ProjectileWeaponData>("weapons/Gun1");
    WeaponController& controller = Weapon(gun1);
    WeaponPerk perk(&controller);
    perk.Upgrade(gun1);
    // Ten frames of 0.25 s make 2.5 s, past the 2 s reload of Gun1. The perk is in no holder here,
    // so the test calls Iterate itself.
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.25f);
        perk.Iterate();
    }
    EXPECT_FALSE(controller.isReloading());  // 2 s of reload are over
    EXPECT_EQ(controller.remainingCharges(), 1);
    perk.Upgrade(Data<ProjectileWeaponData>("weapons/Gun2"));
    // The charge that was ready is not carried over: after the upgrade the weapon has to reload
    // again.
    EXPECT_TRUE(controller.isReloading());
    EXPECT_TRUE(controller.chargeInitializer().IsSet());
}

TEST_F(WeaponPerkTest, SetupHangsTheWeaponUnderTheOwnerKeepingItsLocalPose) {
    WeaponController& controller = Weapon(Data<ProjectileWeaponData>("weapons/Gun1"));
    controller.transform().SetLocalPosition({1, 2, 3});
    controller.transform().SetLocalScale({2, 2, 2});
    auto& owner = engine.scene().CreateObject("Anchor");
    // The owner is moved and scaled so that a reparenting which kept the world pose would change
    // the local values and fail the checks below.
    owner.transform().SetPosition({10, 0, 0});
    owner.transform().SetLocalScale({3, 3, 3});
    WeaponPerk perk(&controller);
    perk.Setup(owner);
    EXPECT_EQ(controller.transform().parent(), &owner.transform());
    EXPECT_EQ(controller.transform().localPosition(), platform::Vector3(1, 2, 3));
    EXPECT_EQ(controller.transform().localScale(), platform::Vector3(2, 2, 2));
}

TEST_F(WeaponPerkTest, DamageModifierAndDestructionReachTheWeapon) {
    WeaponController& controller = Weapon(Data<ProjectileWeaponData>("weapons/Gun1"));
    WeaponPerk perk(&controller);
    perk.SetDamageMod(1.5f);
    EXPECT_EQ(controller.damageMod(), 1.5f);
    perk.DestroySelf();
    // The weapon object is gone only once a frame has run, and from then on Weapon() gives null.
    engine.Frame(0.02f);
    EXPECT_EQ(perk.Weapon(), nullptr);
    // Without a weapon nothing fails.
    perk.DestroySelf();
    perk.Iterate();
    perk.SetDamageMod(2.0f);
    EXPECT_EQ(perk.Name(), "");
    EXPECT_FALSE(perk.IsWeaponType<WeaponData>());
}

TEST_F(WeaponPerkTest, TheWeaponKindIsTestedOnTheCurrentDescriptionIncludingBaseKinds) {
    WeaponPerk gun(&Weapon(Data<ProjectileWeaponData>("weapons/Gun1")));
    WeaponPerk sword(&Weapon(Data<MeleeWeaponData>("weapons/Loose")));
    EXPECT_TRUE(gun.IsWeaponType<ProjectileWeaponData>());
    // A base kind matches too, so a test for WeaponData is true for a gun as well as for a sword.
    EXPECT_TRUE(gun.IsWeaponType<WeaponData>());
    EXPECT_FALSE(gun.IsWeaponType<MeleeWeaponData>());
    EXPECT_TRUE(sword.IsWeaponType<MeleeWeaponData>());
}

TEST_F(WeaponPerkTest, TheHolderCountsWeaponPerksByTheKindOfTheirDescription) {
    auto& holder = engine.scene().CreateObject("Hero").AddComponent<Core::Perk::PerksHolder>();
    auto& perks = *holder.GetPerks();
    // The perks go straight into the holder's list, without factory or Upgrade. The count still
    // works because the kind comes from the description that Setup gave the weapon.
    perks.push_back(std::make_shared<WeaponPerk>(&Weapon(Data<MeleeWeaponData>("weapons/Loose"))));
    perks.push_back(std::make_shared<WeaponPerk>(&Weapon(Data<ProjectileWeaponData>("weapons/Gun1"))));
    perks.push_back(std::make_shared<WeaponPerk>(&Weapon(Data<ArtilleryWeaponData>("weapons/Mortar"))));
    EXPECT_EQ(holder.PerksCountByDataType<MeleeWeaponData>(), 1);
    EXPECT_EQ(holder.PerksCountByDataType<ProjectileWeaponData>(), 1);
    // The base kind takes in the sword, the gun and the mortar, and the mortar is in neither of
    // the two counts above.
    EXPECT_EQ(holder.PerksCountByDataType<WeaponData>(), 3);
}

TEST_F(WeaponPerkTest, AnUpgradeWithDataOfAnotherKindIsAnError) {
    ASSERT_TRUE(db().LoadTexts({{"perks/Health", R"({"type": "PlayerPerkData"})"}}));
    WeaponController& controller = Weapon(Data<ProjectileWeaponData>("weapons/Gun1"));
    WeaponPerk perk(&controller);
    // The data is passed as its base kind, so the mismatch can only be noticed at run time, inside
    // Upgrade.
    perk.Upgrade(*db().Find<Core::Perk::PerkConfig>("perks/Health"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);  // the missing muzzle, then the wrong data
    // The rejected upgrade leaves the weapon with the description it had.
    EXPECT_EQ(controller.weaponData, &Data<ProjectileWeaponData>("weapons/Gun1"));
}
