/*
 * Runs the weapon factories on inline JSON templates and weapon data, from the building of a
 * weapon to the damage it lands. A factory either builds a weapon controller directly or wraps the
 * weapon in a perk. The perk tests then alternate an engine frame with a perk iteration, so that
 * reloads run out, damage charges come out of a pool looked up by their template, and a target
 * records what it takes. The expected counts follow from the reload times, shot delay and
 * lifetimes in the fixture's data together with the frame lengths, so a change to one of these
 * numbers shifts the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Core/Perk/PerkSet.h"
#include "Core/Perk/WeaponPerk.h"
#include "Game/Weapon/AreaDamageController.h"
#include "Game/Weapon/BulletController.h"
#include "Game/Weapon/CombatTestKit.h"
#include "Game/Weapon/MeleeWeaponData.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponController.h"
#include "Game/Weapon/WeaponFactory.h"
#include "gameplay/RotateAroundAxis.h"
#include "platform/assets/Instantiate.h"

using namespace combat_test;
using namespace Game::Weapon;

namespace {

class WeaponFactoryTest : public CombatTest {
protected:
    void SetUp() override {
        // Gun1 is the data of one weapon and Gun a perk set listing it, so a test can reach the
        // same gun directly or by perk level. The saw starts off the origin, turned 30 degrees,
        // scaled by 2 and with one child inactive, so a volume reset to plain defaults would
        // differ from a fresh copy.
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
                  "chargeData": {"collisionLayerMask": [9], "damage": 3, "lifetime": 0.25, "template": "templates/Blade"}})"},
              {"templates/Saw", R"({"type": "Template", "root": {"name": "Saw", "position": [0, 0.5, 0],
                  "rotation": [0, 30, 0], "scale": [2, 2, 2], "components": [
                  {"type": "SphereCollider", "isTrigger": true, "radius": 1}, {"type": "AreaDamageController"}],
                  "children": [{"name": "Spinner", "components": [{"type": "RotateAroundAxis", "rotationSpeed": 90}],
                      "children": [{"name": "Disc", "position": [1, 0, 0]}, {"name": "Spark", "active": false}]}]}})"},
              {"weapons/Saw", R"({"type": "MeleeWeaponData", "name": "Saw", "reloadTime": 0.5,
                  "chargeData": {"collisionLayerMask": [9], "damage": 3, "lifetime": 0.25, "template": "templates/Saw"}})"}});
        db().Find<Core::Perk::PerkSet>("weapons/Gun")->InitPerks();
    }
};

TEST_F(WeaponFactoryTest, BuildsTheWeaponUnderItsAttachmentPointKeepingItsWorldSize) {
    auto& gun = Data<ProjectileWeaponData>("weapons/Gun1");
    platform::GameObject& anchor = engine.scene().CreateObject("Anchor");
    anchor.transform().SetLocalScale({4, 4, 4});
    // The attachment point is handed over through the weapon data, so it has to be set before the
    // factory builds the weapon.
    gun.SetParent(&anchor);
    ProjectileWeaponFactory factory;
    int fired = 0;
    factory.AddFireHandler([&] { ++fired; });
    WeaponController* weapon = factory.CreateWeaponController(gun);
    // The anchor is cleared from the data once the weapon is built; the checks below show that the
    // weapon keeps its own parent.
    gun.SetParent(nullptr);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->gameObject().name(), "GunModel");
    EXPECT_EQ(weapon->transform().parent(), &anchor.transform());
    EXPECT_EQ(weapon->transform().localPosition(), Vector3(0, 1, 0));
    // The model's scale of 2 survives an anchor scaled by 4, which takes a local scale of 0.5. The
    // local position, by contrast, stays as the template has it.
    EXPECT_EQ(weapon->transform().lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(weapon->chargeFactory, &factory);
    EXPECT_EQ(weapon->weaponData, &gun);
    // A new weapon starts out reloading. Ending the reload by hand lets the trigger fire at once,
    // without running frames for the 0.5 s.
    EXPECT_TRUE(weapon->isReloading());
    weapon->EndReloading();
    weapon->PullTheTrigger(false);
    EXPECT_EQ(fired, 1);
}

TEST_F(WeaponFactoryTest, AWeaponPerkFiresPooledBulletsThatHitAndComeBack) {
    // The bullets fly along z at the height of the gun model, so the target stands at y = 1 and is
    // made wide and tall enough to be hit.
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
    // The charge's damage of 4 times the modifier of 1.5.
    EXPECT_EQ(target.damages.front(), 6.0f);
    EXPECT_EQ(hits, static_cast<int>(target.damages.size()));
    const auto* pool = pools->FindChargePool(Template("templates/Bullet"));
    ASSERT_NE(pool, nullptr);
    // A flight of about 0.14 s is over before the next shot 0.25 s later, so the pool never needs
    // a second bullet. A bullet that failed to come back would raise the sum.
    EXPECT_EQ(pool->busyCount() + pool->freeCount(), 1u) << "one bullet in flight at a time, reused";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(WeaponFactoryTest, AMeleeVolumeDamagesOnceAndLeavesAtTheEndOfItsLifetime) {
    Target& target = AddTarget({0, 0, 0});
    WeaponFactory factory;  // what the hero uses for melee weapons
    auto perk = factory.CreatePerk(Data<MeleeWeaponData>("weapons/Blade"));
    auto& weapon = *static_cast<Core::Perk::WeaponPerk&>(*perk).Weapon();
    weapon.SetDamageMod(1.0f);
    // Four frames of 0.125 s add up to exactly the reload time, as 0.125 has no rounding error in
    // binary, so the volume is out after the last one.
    for (int i = 0; i < 4; ++i) {  // 0.5 s
        engine.Frame(0.125f);
        perk->Iterate();
    }
    ASSERT_NE(engine.scene().FindObjectOfType<AreaDamageController>(), nullptr);
    // Another 0.375 s outlasts the lifetime of 0.25 s but falls short of the next reload of 0.5 s,
    // so neither the first volume nor a second one is active at the checks.
    for (int i = 0; i < 3; ++i) {
        engine.Frame(0.125f);
        perk->Iterate();
    }
    EXPECT_EQ(target.damages, std::vector<float>{3.0f}) << "touched once, damaged once";
    EXPECT_EQ(engine.scene().FindObjectOfType<AreaDamageController>(), nullptr) << "gone after 0.25 s";
}

// Damage volumes come from the charge pool, and one that comes back starts as a fresh copy would: the
// parts that play spun, moved or switched back as made, its spinner off until a camera sees it, its
// contacts new. Its lifetime is game time: a pause holds it.
TEST_F(WeaponFactoryTest, APooledDamageVolumeStartsAsAFreshCopyWouldForEitherFactory) {
    struct Case {
        const char* name;
        std::unique_ptr<WeaponFactory> factory;
    };
    Case cases[] = {{"melee (the hero's)", std::make_unique<WeaponFactory>()},
                    {"area", std::make_unique<AreaWeaponFactory>()}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Target& target = AddTarget({0, 0, 0});
        platform::GameObject& sawTemplate = Template("templates/Saw");
        auto perk = c.factory->CreatePerk(Data<MeleeWeaponData>("weapons/Saw"));
        auto& weapon = *static_cast<Core::Perk::WeaponPerk&>(*perk).Weapon();
        weapon.SetDamageMod(1.0f);
        // The engine goes first, so the perk iterates on the time of the frame just run.
        const auto frame = [&](float seconds) {
            engine.Frame(seconds);
            perk->Iterate();
        };
        const auto pool = [&] { return pools->FindChargePool(sawTemplate); };
        for (int i = 0; i < 4; ++i)  // the reload of 0.5 s
            frame(0.125f);
        ASSERT_NE(pool(), nullptr);
        // Needs the volume of the previous case to be out of use, which the clean-up at the end of
        // the loop sees to.
        ASSERT_EQ(pool()->busyCount(), 1u);
        auto* saw = engine.scene().FindObjectOfType<AreaDamageController>();
        ASSERT_NE(saw, nullptr);
        // Unlike the raw pointer, this reference can tell whether the object still exists, so it
        // is checked before saw is used again after the release.
        const platform::ObjRef<AreaDamageController> first(saw);
        // Played with: turned and grown, spun, switched on, a part moved, another shown.
        saw->transform().Rotate({1, 0, 0}, 25.0f);
        saw->transform().SetLocalScale({5, 5, 5});
        platform::Transform& spinner = *saw->transform().Find("Spinner");
        spinner.Rotate({0, 1, 0}, 40.0f);
        // The spinner is off in a fresh copy, so switching it on gives the pool something to undo.
        spinner.GetComponent<RotateAroundAxis>()->SetEnabled(true);
        saw->transform().Find("Spinner/Disc")->SetLocalPosition({3, 3, 3});
        saw->transform().Find("Spinner/Spark")->gameObject().SetActive(true);

        // Sixteen frames of 0.125 s are 2 s of real time, eight times the lifetime, yet no game
        // time at all.
        platform::Time::SetTimeScale(0.0f);
        for (int i = 0; i < 16; ++i)
            frame(0.125f);
        // The time scale is global, so it must be back at 1 before the lifetime can run out and
        // before other tests start.
        platform::Time::SetTimeScale(1.0f);
        EXPECT_TRUE(saw->gameObject().activeSelf()) << "a pause holds its lifetime";
        // These 0.375 s of game time end the lifetime of 0.25 s but not the next reload, so the
        // volume is seen while it is free.
        for (int i = 0; i < 3; ++i)
            frame(0.125f);
        ASSERT_TRUE(first) << "released, not destroyed";
        EXPECT_FALSE(saw->gameObject().activeSelf()) << "back in the pool after 0.25 s";
        EXPECT_EQ(pool()->freeCount(), 1u);

        // Runs on to the next swing and stops in the very frame that hands the volume out, before
        // later frames can change it.
        while (pool()->busyCount() == 0)
            frame(0.125f);
        ASSERT_EQ(engine.scene().FindObjectOfType<AreaDamageController>(), saw) << "the same volume again";
        EXPECT_EQ(pool()->freeCount() + pool()->busyCount(), 1u);
        const platform::Transform& at = saw->transform();
        platform::GameObject& fresh = platform::Instantiate(sawTemplate, sawTemplate.transform().position(),
                                                            sawTemplate.transform().rotation());
        fresh.transform().SetParent(&runtime->transform());
        // The copy is moved to where the pooled volume is, so position is not compared; parent,
        // scale and turn are.
        fresh.transform().SetPosition(at.position());
        EXPECT_EQ(at.parent(), &runtime->transform());
        EXPECT_LT(platform::math::Magnitude(at.lossyScale() - fresh.transform().lossyScale()), 1e-4f);
        const platform::Quaternion p = at.rotation(), f = fresh.transform().rotation();
        // A quaternion and its negative are the same turn, hence the absolute value. The dot
        // product is the cosine of half the angle between the two: the limit allows about half a
        // degree, while the 25 degree tilt left in place would give about 0.976.
        EXPECT_GT(std::fabs(p.w * f.w + p.x * f.x + p.y * f.y + p.z * f.z), 1.0f - 1e-5f) << "same turn";
        for (const char* path : {"Spinner", "Spinner/Disc", "Spinner/Spark"}) {
            SCOPED_TRACE(path);
            const platform::Transform& reused = *at.Find(path);
            const platform::Transform& made = *fresh.transform().Find(path);
            // Compared exactly, so the pool has to put the template's values back rather than undo
            // the changes step by step. The disc, for one, must return from (3, 3, 3) to (1, 0,
            // 0).
            EXPECT_EQ(reused.localPosition(), made.localPosition());
            EXPECT_EQ(reused.localRotation(), made.localRotation());
            EXPECT_EQ(reused.gameObject().activeSelf(), made.gameObject().activeSelf());
        }
        EXPECT_FALSE(at.Find("Spinner")->GetComponent<RotateAroundAxis>()->enabled());
        EXPECT_EQ(at.Find("Spinner")->GetComponent<RotateAroundAxis>()->enabled(),
                  fresh.transform().Find("Spinner")->GetComponent<RotateAroundAxis>()->enabled());
        // The copy is a damage volume too, so it is switched off before the next frame, where it
        // could add a third damage to the two expected.
        fresh.SetActive(false);
        platform::Destroy(fresh);
        frame(0.125f);
        EXPECT_EQ(target.damages, (std::vector<float>{3.0f, 3.0f})) << "each hand-out touches the target anew";
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);

        // Both cases share one scene and one template, so the perk and the target go before the
        // next case sets up its own.
        static_cast<Core::Perk::WeaponPerk&>(*perk).DestroySelf();
        platform::Destroy(*target.object);
        frame(0.125f);
    }
}

}  // namespace
