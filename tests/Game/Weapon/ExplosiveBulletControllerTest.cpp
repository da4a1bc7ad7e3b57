/*
 * Follows an explosive shell from its first contact to its return to the pool. A contact stops the
 * shell and damages the targets in its radius at once; the blast, with its effect and the push on
 * ragdoll bodies, comes one frame later. From the blast on, the explosion's duration runs in game
 * time, and then the shell is given back with its state reset. Tests call OnTriggerEnter
 * themselves and then step frames, so each of these stages can be checked alone.
 */
#include <gtest/gtest.h>

#include "Game/Weapon/CombatTestKit.h"
#include "Game/Weapon/ExplosiveBulletController.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponFactory.h"
#include "platform/core/Time.h"
#include "platform/packages/ragdoll/MuscleCollision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace combat_test;
using Game::Weapon::ExplosiveBulletController;
using Game::Weapon::ProjectileWeaponData;

namespace {

// Mortar has a long lifetime, so the explosion's duration decides when the shell goes; ShortMortar
// turns this round, with a lifetime of 0.5 s against an explosion of 2 s.
class ExplosiveBulletControllerTest : public CombatTest {
protected:
    void SetUp() override {
        Load({{"templates/Shell",
               R"({"type": "Template", "root": {"name": "Shell", "layer": 10, "components": [
                  {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}, {"type": "ForwardMovement"},
                  {"type": "ExplosiveBulletController", "hideAfterExplosion": "#Body"}],
                  "children": [{"name": "Body"}]}})"},
              EffectTemplate("templates/Boom"),
              {"weapons/Mortar", R"({"type": "ProjectileWeaponData", "chargeData": {"collisionLayerMask": [9],
                  "damage": 5, "knockbackChance": 0, "knockbackPower": 8, "speed": 10, "lifetime": 10,
                  "damageRadius": 4, "explosionDuration": 1, "template": "templates/Shell",
                  "hitEffectObstacle": "templates/Boom"}})"},
              {"weapons/ShortMortar",
               R"({"type": "ProjectileWeaponData", "chargeData": {"collisionLayerMask": [9],
                  "lifetime": 0.5, "explosionDuration": 2, "template": "templates/Shell"}})"}});
    }
    // Fires only Mortar, with a damage factor of 1, so its damage of 5 arrives unchanged.
    ExplosiveBulletController& Launch() {
        auto* shell = static_cast<ExplosiveBulletController*>(
            factory.CreateCharge(Data<ProjectileWeaponData>("weapons/Mortar").ChargeData()));
        EXPECT_NE(shell, nullptr);
        shell->SetStartPosition({0, 0, 0});
        shell->SetDirection({0, 0, 1});
        shell->SetDamageMod(1.0f);
        shell->Fire();
        return *shell;
    }
    // A ragdoll muscle body without gravity at `position`, on the target layer.
    platform::Rigidbody& Muscle(const Vector3& position) {
        auto& object = engine.scene().CreateObject("Muscle");
        object.SetLayer(kTargetLayer);
        object.transform().SetPosition(position);
        auto& body = object.AddComponent<platform::Rigidbody>();
        // Without gravity the velocity read after a frame is the blast's push alone.
        body.SetUseGravity(false);
        object.AddComponent<platform::SphereCollider>().SetRadius(0.1f);
        // Switched off, so its pin leaves the body alone: only the blast's hit moves it.
        object.AddComponent<platform::MuscleCollision>().SetEnabled(false);
        return body;
    }
    // Usable once a shell has been launched, because the pool is looked up and not created here.
    bool Recycled(const ExplosiveBulletController& shell) {
        return pools->FindChargePool(Template("templates/Shell"))->IsFree(shell.transform());
    }

    Game::Weapon::ProjectileWeaponFactory factory;
};

// The factor is 1 - (distance / radius)^2. At half the radius it is 1 - 4/16 = 0.75, and beyond
// the radius it turns negative: 1 - 36/16 = -1.25 at 6.
TEST_F(ExplosiveBulletControllerTest, TheBlastPushFallsOffWithTheSquareOfTheDistanceUnclamped) {
    struct Case {
        float distance, factor;
    };
    for (const Case c : {Case{0, 1}, Case{2, 0.75f}, Case{4, 0}, Case{6, -1.25f}})
        EXPECT_FLOAT_EQ(ExplosiveBulletController::Falloff(c.distance, 4.0f), c.factor) << c.distance;
}

TEST_F(ExplosiveBulletControllerTest,
       AContactDamagesTheSphereThenBlastsAFrameLaterAndIsRemovedAfterTheExplosion) {
    // The shell explodes at the origin with a radius of 4, so targets at 1 and 3 are inside and
    // the one at 6 is outside. Only the first is touched directly.
    Target& hit = AddTarget({0, 0, 1});
    Target& near = AddTarget({3, 0, 0});
    Target& far = AddTarget({6, 0, 0});
    ExplosiveBulletController& shell = Launch();
    platform::GameObject& body = shell.transform().Find("Body")->gameObject();
    shell.OnTriggerEnter(*hit.collider);
    EXPECT_FALSE(shell.movement()->isMoving());
    EXPECT_EQ(hit.damages, std::vector<float>{5.0f});
    EXPECT_EQ(near.damages, std::vector<float>{5.0f});
    EXPECT_TRUE(far.damages.empty());
    EXPECT_TRUE(hit.pushes.empty()) << "knockback chance 0: no direct push";
    // The flag marks the blast and not the contact, so it is still false although the damage has
    // been done.
    EXPECT_FALSE(shell.exploded);

    engine.Frame(0.125f);
    EXPECT_TRUE(shell.exploded);
    EXPECT_FALSE(body.activeSelf()) << "hidden after the explosion";
    EXPECT_EQ(pools->FindEffectPool(Template("templates/Boom"))->busyCount(), 1u);
    // The explosion's 1 s counts from the blast's frame: after 0.875 s the shell must still be
    // out, and one more frame of 0.125 s completes it.
    Run(0.875f);
    EXPECT_FALSE(Recycled(shell));
    Run(0.125f);
    EXPECT_TRUE(Recycled(shell));
    EXPECT_FALSE(shell.exploded) << "reset in the pool";
    // The hidden child has to be back on, or the next shot using this shell would fly without its
    // body.
    EXPECT_TRUE(body.activeSelf());
}

// Each contact starts its own push, but the targets' damage and the blast's effect come only once.
TEST_F(ExplosiveBulletControllerTest, EveryContactBeforeTheBlastExplodesAgainAndAPauseHoldsOnlyTheDuration) {
    platform::Rigidbody& muscle = Muscle({0, 5, 2});
    Target& hit = AddTarget({0, 5, 1});
    ExplosiveBulletController& shell = Launch();
    shell.transform().SetPosition({0, 5, 0});
    shell.OnTriggerEnter(*hit.collider);
    shell.OnTriggerEnter(*hit.collider);  // a second contact in the same step
    EXPECT_EQ(hit.damages, std::vector<float>{5.0f}) << "one damage per target";

    // Pausing before the first frame shows that the blast comes with the next frame even when no
    // game time passes.
    platform::Time::SetTimeScale(0.0f);
    engine.Frame(0.125f);
    EXPECT_TRUE(shell.exploded) << "the blast waits a frame, not game time";
    // The body is 2 units away, so each push gives 0.75 * 8 = 6 and the two together give 12.
    EXPECT_NEAR(muscle.velocity().z, 2.0f * 0.75f * 8.0f, 1e-4f) << "two explosions push twice";
    EXPECT_EQ(pools->FindEffectPool(Template("templates/Boom"))->busyCount(), 1u) << "one blast";
    // Sixteen paused frames are 2 s of real time, twice the explosion's duration, and must not use
    // any of it up.
    for (int i = 0; i < 16; ++i)
        engine.Frame(0.125f);
    EXPECT_FALSE(Recycled(shell)) << "paused: the explosion lasts on";
    platform::Time::SetTimeScale(1.0f);
    // The full second still lies ahead after the pause: seven frames are not enough, and the
    // eighth removes the shell.
    Run(0.875f);
    EXPECT_FALSE(Recycled(shell));
    Run(0.125f);
    EXPECT_TRUE(Recycled(shell));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(ExplosiveBulletControllerTest, ABlastDamagesEveryTargetInItsSphereHoweverMany) {
    // Plain pointers stay valid while more targets are added, because the fixture's list owns each
    // one through its own unique_ptr.
    std::vector<Target*> crowd;
    for (int i = 0; i < 150; ++i)  // 10 x 15, all within 3.4 of the centre
        crowd.push_back(&AddTarget(
            {-1.8f + 0.4f * static_cast<float>(i % 10), 0, -2.8f + 0.4f * static_cast<float>(i / 10)}));
    // The box reaches half a unit from its centre, so its nearest face is at 4.5, outside the
    // radius of 4.
    Target& outside = AddTarget({5, 0, 0});
    ExplosiveBulletController& shell = Launch();
    shell.OnTriggerEnter(*crowd.front()->collider);
    int damaged = 0;
    // Comparing the whole list with one hit of 5 rejects targets that were missed as well as
    // targets hit twice.
    for (const Target* t : crowd)
        damaged += t->damages == std::vector<float>{5.0f} ? 1 : 0;
    EXPECT_EQ(damaged, 150);
    EXPECT_TRUE(outside.damages.empty());
}

// Three bodies at distances 0, 2 and 4 from the shell cover the centre, the middle and the rim of
// the blast.
TEST_F(ExplosiveBulletControllerTest, MuscleBodiesArePushedOutwardsByThePowerTimesTheFalloff) {
    // Well above the ground plane, which would lift bodies lying on it.
    platform::Rigidbody& centre = Muscle({0, 5, 2});
    platform::Rigidbody& half = Muscle({0, 5, 4});
    platform::Rigidbody& edge = Muscle({0, 5, 6});
    Target& hit = AddTarget({0, 5, 1});
    ExplosiveBulletController& shell = Launch();
    // Moves the shell onto the first body; the contact stops it, so the distances still hold when
    // the push comes a frame later.
    shell.transform().SetPosition({0, 5, 2});
    shell.OnTriggerEnter(*hit.collider);
    EXPECT_EQ(half.velocity(), Vector3(0, 0, 0)) << "pushed only one frame later";
    engine.Frame(0.125f);
    // The factor is at its largest here, but a body exactly at the centre has no outward
    // direction, so the push is zero.
    EXPECT_EQ(centre.velocity(), Vector3(0, 0, 0)) << "no direction at the centre";
    EXPECT_NEAR(half.velocity().z, 0.75f * 8.0f, 1e-4f);
    // At the full radius the factor is 1 - 16/16 = 0, so the push fades out at the rim.
    EXPECT_NEAR(edge.velocity().z, 0.0f, 1e-4f);
    EXPECT_EQ(half.velocity().y, 0.0f);
}

// The lifetime goes on counting after the contact, and here it ends first: the shell is back in
// its pool at 0.5 s, with most of the 2 s explosion still to go.
TEST_F(ExplosiveBulletControllerTest, ALifetimeEndingDuringTheExplosionRemovesTheShellThen) {
    Target& hit = AddTarget({0, 0, 1});
    // Takes the shell straight from the factory because Launch is tied to Mortar.
    auto& shell = static_cast<ExplosiveBulletController&>(
        *factory.CreateCharge(Data<ProjectileWeaponData>("weapons/ShortMortar").ChargeData()));
    shell.Fire();
    shell.OnTriggerEnter(*hit.collider);
    Run(0.5f);
    EXPECT_TRUE(Recycled(shell));
    // Runs past the time the explosion would have ended, so a second return of the same shell
    // would show up as a logged error.
    Run(2.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "the explosion routine ended with the shell";
}

}  // namespace
