/*
 * Takes enemies spawned from data templates through hits, death, drops, leaving the play area,
 * steering, revival and aiming. Damage enters through body part receivers or TakeDamage; health
 * and the drop are settled within that call, while Killed and the freezing of the ragdoll follow a
 * frame later. Tests that kill an enemy script the random draw beforehand, since death uses it to
 * decide on the collectable. The surrounding world, with its hero, log and frame stepping, comes
 * from the base fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Movement/ForwardMovement.h"
#include "EnemyTestKit.h"
#include "gameplay/XPCollectable.h"
#include "platform/packages/ragdoll/RagdollController.h"

namespace enemy_test {
namespace {

using platform::Vector3;

class EnemyTest : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        // The fields are kept as a fragment so that Walker0 and Walker1 can append a drop chance
        // to them. Walker leaves the chance out and gets 0.2.
        const std::string walker = R"("maxHp": 100, "Damage": 7, "Speed": 2)";
        Load({{"templates/Walker", EnemyTemplate("Walker", "Enemy", walker)},
              {"templates/Walker0", EnemyTemplate("Walker0", "Enemy", walker + R"(, "collectableSpawnChance": 0)")},
              {"templates/Walker1", EnemyTemplate("Walker1", "Enemy", walker + R"(, "collectableSpawnChance": 1)")},
              {"templates/Steer2", EnemyTemplate("Steer2", "Enemy", R"("runToTarget": true, "directionChangeSpeed": 2)")},
              {"templates/Steer8", EnemyTemplate("Steer8", "Enemy", R"("runToTarget": true, "directionChangeSpeed": 8)")},
              {"templates/Ahead8", EnemyTemplate("Ahead8", "Enemy",
                                                 R"("runToTarget": true, "directionChangeSpeed": 8, "steerOnlyAhead": true)")},
              {"templates/Gunner", Armed(EnemyTemplate("Gunner", "Enemy", R"("Speed": 0, "weapon": "weapons/Gun",
                                                       "weaponAnchor": "#WeaponAnchor")",
                                                       R"({"type": "ForwardMovement", "rotateToDirection": false})"))},
              {"weapons/Gun", R"({"type": "ProjectileWeaponData", "name": "Gun", "charges": 1, "shotDelay": 100,
                   "reloadTime": 100, "chargeData": {"collisionLayerMask": ["Player"], "template": "templates/Orb"}})"}});
    }
    // A weapon anchor above the enemy's origin, beside its body.
    static std::string Armed(std::string enemy) {
        // Splices the anchor into the template's text in front of the body. The searched text must
        // match the template exactly: if it is not found, replace throws std::out_of_range. The
        // anchor's name must also match the weaponAnchor reference in the Gunner's data.
        const std::string body = R"("children": [{"name": "Body")";
        enemy.replace(enemy.find(body), body.size(),
                      R"("children": [{"name": "WeaponAnchor", "position": [0, 1.4, 0]}, {"name": "Body")");
        return enemy;
    }
    // Records what an enemy raises, in order.
    void Watch(Enemy& enemy) {
        // std::to_string writes six decimals, so 60 of 100 health is recorded as "HpChanged
        // 0.600000".
        enemy.HpChanged += [this](float ratio) { events.push_back("HpChanged " + std::to_string(ratio)); };
        enemy.HeadshotHappened += [this](Vector3) { events.push_back("Headshot"); };
        enemy.Killed += [this] { events.push_back("Killed"); };
        enemy.Destroyed += [this] { events.push_back("Destroyed"); };
        enemy.XpDropped += [this](XPCollectable* orb) { events.push_back(orb ? "XpDropped" : "XpDropped none"); };
    }
    std::vector<std::string> events;
    std::vector<int> removals;
};

TEST_F(EnemyTest, DamageEqualToItsHealthKillsAndTheRagdollFreezesOneFrameLater) {
    Enemy& enemy = Spawn("Walker");
    Watch(enemy);
    Frames(1);
    // A draw of 1 lies above Walker's chance of 0.2, which keeps a collectable out of the events.
    platform::Random::Script({1.0f});  // no drop
    Receiver(enemy, "Pelvis").ReceiveDamage(40.0f);
    EXPECT_EQ(events, std::vector<std::string>{"HpChanged 0.600000"});
    // 100 - 40 - 60 leaves exactly 0, and that already counts as dead.
    Receiver(enemy, "Pelvis").ReceiveDamage(60.0f);
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(events.back(), "HpChanged 0.000000") << "raised after the death, with the ratio at 0";
    EXPECT_FALSE(enemy.movement()->isMoving());
    EXPECT_EQ(enemy.transform().parent(), nullptr) << "detached for the frame of death";
    EXPECT_TRUE(enemy.ragdoll()->IsAlive());

    // Listeners to Killed hear of the death one frame after IsAlive has turned false.
    Frames(1);
    EXPECT_EQ(events.back(), "Killed");
    EXPECT_FALSE(enemy.ragdoll()->IsAlive()) << "frozen before Killed";
}

TEST_F(EnemyTest, AKillingHeadshotIsReportedWhileStillAliveAndLaterHitsAreIgnored) {
    Enemy& enemy = Spawn("Walker");
    Watch(enemy);
    Frames(1);
    // Filled in by the handler, because by the time ReceiveDamage returns the enemy is dead and
    // the moment of the event has passed.
    bool aliveAtHeadshot = false;
    Vector3 reported{0.0f};
    enemy.HeadshotHappened += [&](Vector3 at) {
        aliveAtHeadshot = enemy.IsAlive();
        reported = at;
    };
    platform::Random::Script({1.0f});
    // 60 * 2 = 120 exceeds the 100 health, yet the ratio reported is 0 and not -0.2.
    Head(enemy).ReceiveDamage(60.0f);  // twice over at the head: beyond its health
    EXPECT_TRUE(aliveAtHeadshot);
    EXPECT_EQ(reported, Head(enemy).transform().position());
    EXPECT_FALSE(enemy.IsAlive());

    Head(enemy).ReceiveDamage(50.0f);
    Receiver(enemy, "Pelvis").ReceiveDamage(500.0f);
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"Headshot", "HpChanged 0.000000", "Killed"}))
        << "one death; dead enemies take no more hits or headshots";
}

TEST_F(EnemyTest, TouchingTheHeroHurtsItAndKillsTheEnemyOnce) {
    Enemy& enemy = Spawn("Walker", {0, 0, 5});
    Watch(enemy);
    std::vector<float> heroDamage;
    heroReceiver->Damaged += [&](float damage) { heroDamage.push_back(damage); };
    Frames(1);
    platform::Random::Script({1.0f});
    // Putting the hero on the pelvis saves waiting for the enemy to walk there; one frame is
    // enough for the touch to count. The hero then takes 7, the Damage in Walker's data.
    hero->transform().SetPosition(enemy.transform().Find("Body/Ragdoll/Pelvis")->position());
    Frames(1);
    EXPECT_EQ(heroDamage, std::vector<float>{7.0f});
    EXPECT_FALSE(enemy.IsAlive());

    // A body on a layer outside the mask is no hero.
    Enemy& other = Spawn("Walker", {3, 0, 5});
    // The layer changes a frame before the hero is moved, so it never touches the second enemy
    // while still on its old layer.
    hero->SetLayer(0);
    Frames(1);
    hero->transform().SetPosition(other.transform().Find("Body/Ragdoll/Pelvis")->position());
    Frames(1);
    EXPECT_TRUE(other.IsAlive());
    // Still one hit in total: neither the second enemy nor the dead first one has added another.
    EXPECT_EQ(heroDamage.size(), 1u);
}

TEST_F(EnemyTest, DropsItsCollectableWhenTheDrawIsAtMostTheChance) {
    struct Case {
        const char* enemy;  // its chance: Walker0 0, Walker 0.2, Walker1 1
        float draw;
        bool drops;
    };
    // The pairs sit on and just above the chance. A chance of 0 therefore still drops on a draw of
    // exactly 0, since 0 is at most 0.
    for (const Case c : {Case{"Walker0", 0.0f, true}, Case{"Walker0", 0.01f, false}, Case{"Walker", 0.2f, true},
                         Case{"Walker", 0.21f, false}, Case{"Walker1", 1.0f, true}}) {
        Enemy& enemy = Spawn(c.enemy);
        XPCollectable* dropped = nullptr;
        enemy.XpDropped += [&](XPCollectable* orb) { dropped = orb; };
        Frames(1);
        platform::Random::Script({c.draw});
        // The drop is decided inside this call, so the result can be checked without running a
        // frame.
        enemy.TakeDamage(1000.0f);
        EXPECT_EQ(dropped != nullptr, c.drops) << c.enemy << ", draw " << c.draw;
        if (dropped) {
            EXPECT_EQ(dropped->transform().parent(), nullptr) << "under the enemy's parent then";
        }
    }
}

TEST_F(EnemyTest, LeavesThePlayAreaAtItsLimitsAliveAndDead) {
    struct Case {
        Vector3 at;
        bool alive;
        bool removed;
    };
    // The far limit is closer for the dead: at z = 50 a living enemy stays and a dead one goes,
    // while at 44 the dead one stays too. The remaining cases try the living beyond the far end,
    // behind the start and to either side.
    for (const Case c : {Case{{0, 0, 50}, true, false}, Case{{0, 0, 50}, false, true}, Case{{0, 0, 44}, false, false},
                         Case{{0, 0, 71}, true, true}, Case{{0, 0, -5.5f}, true, true}, Case{{31, 0, 10}, true, true},
                         Case{{-29, 0, 10}, true, false}}) {
        Enemy& enemy = Spawn("Walker", c.at);
        // Standing still keeps the enemy at the position under test.
        enemy.movement()->SetSpeed(0.0f);
        removals.push_back(0);
        // Holds an index by value, because enemies of earlier cases may live on and a reference to
        // an element would dangle once the vector grows.
        enemy.Destroyed += [this, index = removals.size() - 1] { ++removals[index]; };
        Frames(1);
        // A living enemy outside the limits may already be gone after the first frame, so the
        // enemy is touched again only in the dead cases, whose positions lie inside the limits for
        // the living.
        if (!c.alive) {
            platform::Random::Script({1.0f});
            enemy.TakeDamage(1000.0f);
            enemy.transform().SetPosition(c.at);
        }
        Frames(2);
        EXPECT_EQ(removals.back(), c.removed ? 1 : 0) << platform::math::ToString(c.at) << (c.alive ? " alive" : " dead");
    }
}

TEST_F(EnemyTest, SteersTowardsItsTargetWithinReachAtItsRate) {
    struct Case {
        // Its rate: Steer2 2 per second, Steer8 and Ahead8 8 per second (0.25 s: all the way); Ahead8 steers
        // only towards a target ahead. The enemy stands at (0, 0, 20) and walks towards -z.
        const char* enemy;
        Vector3 target;
        Vector3 direction;  // after one frame of 0.25 s
    };
    // At 2 per second, 0.25 s covers half the way from (0, 0, -1) to the diagonal (0.707, 0,
    // -0.707). The midpoint is (0.354, 0, -0.854), which after normalising points 22.5 degrees off
    // the old course.
    const float half = 0.5f * 0.70710678f;
    // At 8 per second the step would be 2, and it stops at the full way instead of overshooting.
    // For Ahead8 a target level with the enemy at z = 20 is not ahead, so it keeps its course just
    // as it does for one behind.
    for (const Case c : {Case{"Steer2", {4, 0, 16}, platform::math::Normalize({half, 0, -0.5f - half})},
                         Case{"Steer8", {4, 0, 16}, platform::math::Normalize({1, 0, -1})},
                         Case{"Steer2", {0, 0, 12}, {0, 0, -1}},
                         Case{"Ahead8", {4, 0, 16}, platform::math::Normalize({1, 0, -1})},
                         Case{"Ahead8", {4, 0, 20}, {0, 0, -1}},
                         Case{"Ahead8", {4, 0, 24}, {0, 0, -1}}}) {
        hero->transform().SetPosition(c.target);
        Enemy& enemy = Spawn(c.enemy);
        enemy.movement()->SetSpeed(0.0f);
        Frames(1);
        const Vector3 d = enemy.movement()->direction;
        EXPECT_NEAR(d.x, c.direction.x, 1e-4f) << c.enemy << " to " << platform::math::ToString(c.target);
        EXPECT_NEAR(d.z, c.direction.z, 1e-4f) << c.enemy << " to " << platform::math::ToString(c.target);
        // Removed so that the next case's enemy does not spawn on top of it.
        platform::Destroy(enemy.gameObject());
    }
}

TEST_F(EnemyTest, ResurrectRestoresHealthDirectionMovementAndItsBody) {
    Enemy& enemy = Spawn("Walker");
    Frames(1);
    const Vector3 start = enemy.movement()->direction;
    // Bent away from its first direction so that Resurrect has something to restore.
    enemy.movement()->direction = {1, 0, 0};
    platform::Random::Script({1.0f});
    enemy.TakeDamage(150.0f);
    Frames(2);
    // Asserted because the later check for a living ragdoll would prove nothing had it never been
    // frozen.
    ASSERT_FALSE(enemy.ragdoll()->IsAlive());

    enemy.Resurrect();
    EXPECT_TRUE(enemy.IsAlive());
    EXPECT_EQ(enemy.Hp(), 100.0f);
    EXPECT_EQ(enemy.movement()->direction, start);
    EXPECT_TRUE(enemy.movement()->isMoving());
    EXPECT_TRUE(enemy.ragdoll()->IsAlive());
    EXPECT_TRUE(enemy.ragdoll()->gameObject().activeSelf());
    // A dead enemy ignores hits, so losing 10 shows that it is truly back in play.
    enemy.TakeDamage(10.0f);
    EXPECT_EQ(enemy.Hp(), 90.0f);
}

TEST_F(EnemyTest, AnArmedEnemyKeepsItsWeaponOnTheHeroWhateverMoves) {
    Enemy& enemy = Spawn("Gunner", {0, 0, 20});
    platform::Transform& anchor = *enemy.transform().Find("WeaponAnchor");
    // Both vectors have length 1, so their distance is close to the angle between them in radians.
    // The aim is corrected during a frame, so one has to run after a change before this is called.
    const auto expectOnHero = [&](const char* after) {
        const Vector3 wanted = platform::math::Normalize(hero->transform().position() - anchor.position());
        EXPECT_LT(platform::math::Distance(anchor.forward(), wanted), 1e-4f) << after;
    };
    Frames(2);
    expectOnHero("spawned");
    hero->transform().SetPosition({3, 0, 0});
    Frames(1);
    expectOnHero("the hero moved");
    // The anchor is a child of the enemy and swings round with it, although neither the hero nor
    // the enemy has changed place.
    enemy.transform().SetRotation(platform::math::Euler(0, 90, 0));
    Frames(1);
    expectOnHero("the enemy turned on the spot");
    // Here neither the hero nor the enemy changes, so an aim renewed only on their moves would
    // leave the anchor tilted.
    anchor.SetRotation(platform::math::Euler(40, 0, 0));
    Frames(1);
    expectOnHero("the anchor turned by hand");
    enemy.transform().SetPosition({-2, 0, 15});
    Frames(1);
    expectOnHero("the enemy moved");
}

TEST_F(EnemyTest, IsValidWithOneEnemyComponentOnly) {
    Enemy& enemy = Spawn("Walker");
    EXPECT_TRUE(enemy.IsValid());
    // The second component sits on a child, which shows that the check looks below the enemy's own
    // object.
    enemy.transform().Find("Body")->gameObject().AddComponent<Enemy>();
    EXPECT_FALSE(enemy.IsValid());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Enemy has more than 1 'Enemy' component!!! Walker"));
}

}  // namespace
}  // namespace enemy_test
