/*
 * Launches pooled bullets and checks their whole life: contacts, damage, knockback, hit effects,
 * spread and the return to the pool. Most contacts are made by calling OnTriggerEnter directly, so
 * the result does not depend on the physics step, while lifetime and range are tested by running
 * frames. All weapons share one bullet template, so a bullet released by one launch is taken again
 * by the next. Settings that stay with a pooled bullet can therefore carry over from one weapon to
 * another.
 */
#include <gtest/gtest.h>

#include "Game/Weapon/BulletController.h"
#include "Game/Weapon/CombatTestKit.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponController.h"
#include "Game/Weapon/WeaponFactory.h"

using namespace combat_test;
using Game::Weapon::BulletController;
using Game::Weapon::ProjectileWeaponData;

namespace {

class BulletControllerTest : public CombatTest {
protected:
    void SetUp() override {
        Load({BulletTemplate("templates/Bullet", "BulletController"),
              EffectTemplate("templates/Spark"),
              {"weapons/Gun", Gun("")},
              {"weapons/Pierce2", Gun(R"("penetration": 2)")},
              {"weapons/Pierce2All", Gun(R"("penetration": 2, "oneObjectOneDamage": false)")},
              {"weapons/Short", Gun(R"("range": 3, "speed": 8)")},
              {"weapons/Fast", Gun(R"("speed": 30)")},
              {"weapons/Spread", Gun(R"("spread": 40, "spreadVertical": 20)")}});
    }
    // Extra settings go behind the common ones inside chargeData. Short and Fast thus name speed
    // twice, and the later value has to win: 8 and 30 instead of 20.
    static std::string Gun(const std::string& extra) {
        return R"({"type": "ProjectileWeaponData", "chargeData": {"collisionLayerMask": [9], "damage": 10,
            "knockbackPower": 2, "speed": 20, "lifetime": 2, "template": "templates/Bullet",
            "hitEffectEnemy": "templates/Spark", "hitEffectObstacle": "templates/Spark")" +
               (extra.empty() ? "" : ", " + extra) + "}}";
    }
    // A bullet taken from the pool and launched along +z from the origin, as its weapon would.
    BulletController& Launch(const std::string& weapon) {
        // The cast relies on the template's controller being a BulletController; another
        // controller name in SetUp would need another type here.
        auto* bullet = static_cast<BulletController*>(
            factory.CreateCharge(Data<ProjectileWeaponData>(weapon).ChargeData()));
        EXPECT_NE(bullet, nullptr);
        // Position, direction and damage factor are set before Fire starts the flight. The factor
        // of 1 keeps the configured damage of 10.
        bullet->SetStartPosition({0, 0, 0});
        bullet->SetDirection({0, 0, 1});
        bullet->SetDamageMod(1.0f);
        bullet->Fire();
        return *bullet;
    }
    // Needs an earlier Launch, since the template's pool is looked up and not created here.
    const Game::RunnerPoolManager::Pool& Pool() {
        return *pools->FindChargePool(Template("templates/Bullet"));
    }
    bool Recycled(const BulletController& bullet) { return Pool().IsFree(bullet.transform()); }

    Game::Weapon::ProjectileWeaponFactory factory;
};

TEST_F(BulletControllerTest, PassesThroughPenetrationTargetsAndIsRemovedAtTheNextContact) {
    struct Case {
        const char* weapon;
        int targets;
        int damaged;  // targets hurt before the bullet was gone
    };
    // A penetration of n lets the bullet pass n targets and still hurt the one that stops it.
    // Without it one of three is damaged; with 2, three are damaged whether three or four stand in
    // the way.
    for (const Case c :
         {Case{"weapons/Gun", 3, 1}, Case{"weapons/Pierce2", 3, 3}, Case{"weapons/Pierce2", 4, 3}}) {
        // Targets of earlier cases stay in the list, so each case counts only from its own first
        // one.
        const std::size_t first = targets.size();
        BulletController& bullet = Launch(c.weapon);
        for (int i = 0; i < c.targets; ++i) {
            Target& t = AddTarget({0, 0, 2.0f + static_cast<float>(i)});
            bullet.OnTriggerEnter(*t.collider);  // the physics step skips it once it is switched off
            // With four targets and a penetration of 2 the loop ends at the third contact, before
            // the fourth target is even added.
            if (!bullet.gameObject().activeInHierarchy()) break;
        }
        int damaged = 0;
        for (std::size_t i = first; i < targets.size(); ++i)
            damaged += static_cast<int>(targets[i]->damages.size());
        EXPECT_EQ(damaged, c.damaged) << c.weapon << " through " << c.targets;
        EXPECT_TRUE(Recycled(bullet)) << c.weapon;
        EXPECT_EQ(targets[first]->damages.front(), 10.0f);
    }
}

// All three colliders name the same group parent. Pierce2 damages that body once, yet every
// contact still uses up penetration, so both weapons lose the bullet at the third contact.
TEST_F(BulletControllerTest, DamagesABodyOfSeveralCollidersOncePerShotUnlessToldOtherwise) {
    struct Case {
        const char* weapon;
        int damages;
    };
    for (const Case c : {Case{"weapons/Pierce2", 1}, Case{"weapons/Pierce2All", 3}}) {
        const std::size_t first = targets.size();
        platform::GameObject& body = engine.scene().CreateObject("Body");
        BulletController& bullet = Launch(c.weapon);
        int damagedEvents = 0, firstEvents = 0;
        bullet.Damaged += [&] { ++damagedEvents; };
        bullet.FirstDamaged += [&] { ++firstEvents; };
        for (int i = 0; i < 3; ++i)
            bullet.OnTriggerEnter(*AddTarget({0, 0, 2}, &body).collider);
        int damages = 0, effects = 0;
        for (std::size_t i = first; i < targets.size(); ++i) {
            damages += static_cast<int>(targets[i]->damages.size());
            effects += targets[i]->effects;
        }
        EXPECT_EQ(damages, c.damages) << c.weapon;
        EXPECT_EQ(effects, c.damages) << c.weapon << ": one hit effect per damaging hit";
        EXPECT_EQ(damagedEvents, c.damages);
        // FirstDamaged comes once per shot even when Pierce2All damages the body three times.
        EXPECT_EQ(firstEvents, 1);
        EXPECT_TRUE(Recycled(bullet)) << c.weapon << " is removed at the third contact";
        // The push is the flight direction (0, 0, 1) times the knockback power 2, and the first
        // collider gets it only once.
        ASSERT_EQ(targets[first]->pushes.size(), 1u);
        EXPECT_EQ(targets[first]->pushes.front(), Vector3(0, 0, 2)) << "along the flight, by the power";
    }
}

TEST_F(BulletControllerTest, ContactsOutsideTheMaskAreIgnoredAndObstaclesGetTheObstacleEffect) {
    BulletController& bullet = Launch("weapons/Pierce2");
    Target& friendly = AddTarget({0, 0, 2});
    // Layer 3 is not in the collision mask, which holds only layer 9, so the contact costs no
    // penetration and does no damage.
    friendly.object->SetLayer(3);
    bullet.OnTriggerEnter(*friendly.collider);
    EXPECT_TRUE(friendly.damages.empty());
    EXPECT_EQ(bullet.penetrationCountLeft(), 2);

    platform::GameObject& wall = engine.scene().CreateObject("Wall");
    // The wall is on the target layer but has no damage receiver, which is what makes it an
    // obstacle to the bullet.
    wall.SetLayer(kTargetLayer);
    wall.transform().SetPosition({0, 0, 5});
    auto& wallCollider = wall.AddComponent<platform::BoxCollider>();
    bullet.OnTriggerEnter(wallCollider);
    EXPECT_EQ(bullet.penetrationCountLeft(), 1) << "an obstacle counts as a contact";
    const auto* sparks = pools->FindEffectPool(Template("templates/Spark"));
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->busyCount(), 1u);
    ASSERT_EQ(wall.transform().childCount(), 1);
    // The box centred at z = 5 is one unit deep, so the face towards the bullet at the origin lies
    // at 5 - 0.5 = 4.5. The spark hangs on the wall as its child.
    EXPECT_EQ(wall.transform().GetChild(0)->position(), Vector3(0, 0, 4.5f)) << "on the wall's near face";
}

TEST_F(BulletControllerTest, ReturnsToItsPoolOnEveryWayOfRemoval) {
    struct Case {
        const char* name;
        const char* weapon;
        float seconds;  // played before the check
    };
    // Every case starts with the bullet the previous one gave back. The range case therefore still
    // flies at the first weapon's speed of 20, 2.5 units a frame, and is past 3 units well within
    // its 0.5 s.
    for (const Case c : {Case{"lifetime", "weapons/Gun", 2.0f}, Case{"range", "weapons/Short", 0.5f},
                         Case{"hit", "weapons/Gun", 0.0f}, Case{"scene reset", "weapons/Gun", 0.0f}}) {
        BulletController& bullet = Launch(c.weapon);
        const std::string name = c.name;
        if (name == "hit") bullet.OnTriggerEnter(*AddTarget({0, 0, 1}).collider);
        if (name == "scene reset") pools->ReleaseAll();
        // Zero seconds plays no frame, so a hit and a scene reset must return the bullet at once.
        Run(c.seconds);
        EXPECT_TRUE(Recycled(bullet)) << c.name;
        EXPECT_EQ(Pool().busyCount(), 0u) << c.name;
        // One free and no busy bullet after each case means that none was lost and no second one
        // was made.
        EXPECT_EQ(Pool().freeCount(), 1u) << c.name << ": the same bullet every time";
        EXPECT_EQ(bullet.damagedCount(), 0) << c.name << ": reset when switched off";
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(BulletControllerTest, LifetimeAndRangeCountOnlyGameTime) {
    BulletController& bullet = Launch("weapons/Short");  // 3 units at 8 per second
    // Two frames of 0.125 s at 8 units per second cover 2 units. These times are exact in binary,
    // so the later check at exactly 3 units does not hang on rounding.
    Run(0.25f);
    platform::Time::SetTimeScale(0.0f);
    Run(5.0f);
    EXPECT_FALSE(Recycled(bullet)) << "neither flight nor lifetime go on while paused";
    platform::Time::SetTimeScale(1.0f);
    Run(0.125f);
    EXPECT_FALSE(Recycled(bullet)) << "exactly at its range";
    // The fourth unpaused frame brings the bullet to 4 units. Being at the range is not enough; it
    // has to be beyond it.
    Run(0.125f);
    EXPECT_TRUE(Recycled(bullet)) << "beyond 3 units after 0.5 s of flight";

    // The reused bullet must take its range from the new weapon: with the old limit of 3 it would
    // be gone long before 1.875 s.
    BulletController& again = Launch("weapons/Gun");  // range 0: only its 2 s of lifetime end it
    EXPECT_EQ(&again, &bullet);
    Run(1.875f);
    EXPECT_FALSE(Recycled(again));
    Run(0.125f);
    EXPECT_TRUE(Recycled(again));
}

// The speed is set when the bullet is first made and not on reuse, so Fast's 30 has no effect on a
// bullet that Gun made. Weapons sharing a template share the speed of whichever fired first.
TEST_F(BulletControllerTest, APooledBulletKeepsTheSpeedOfItsFirstChargeData) {
    BulletController& bullet = Launch("weapons/Gun");
    EXPECT_EQ(bullet.movement()->speed(), 20.0f);
    pools->ReleaseAll();
    BulletController& again = Launch("weapons/Fast");
    EXPECT_EQ(&again, &bullet);
    EXPECT_EQ(again.movement()->speed(), 20.0f);
}

// The spread values are full angles, so 40 and 20 allow 20 degrees to either side and 10 degrees
// up or down.
TEST_F(BulletControllerTest, SpreadScattersTheDirectionWithinItsEllipse) {
    BulletController& bullet = Launch("weapons/Spread");
    struct Case {
        float x, y;  // the scripted point of the unit disc
        Vector3 expected;
    };
    const float s20 = std::sin(platform::math::kDeg2Rad * 20.0f),
                c20 = std::cos(platform::math::kDeg2Rad * 20.0f);
    const float s10 = std::sin(platform::math::kDeg2Rad * 10.0f),
                c10 = std::cos(platform::math::kDeg2Rad * 10.0f);
    // The first draw tilts the direction and the second turns it sideways. A draw of 1.0 maps to
    // the disc's edge: as the second it gives the full 20 degrees towards +x, as the first the
    // full 10 degrees downwards.
    for (const Case c :
         {Case{0.5f, 0.5f, {0, 0, 1}}, Case{0.5f, 1.0f, {s20, 0, c20}}, Case{1.0f, 0.5f, {0, -s10, c10}}}) {
        platform::Random::Script({c.x, c.y});  // insideUnitCircle maps [0, 1] onto [-1, 1]
        bullet.SetDirection({0, 0, 1});
        const Vector3 d = bullet.movement()->direction;
        EXPECT_NEAR(d.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(d.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(d.z, c.expected.z, 1e-4f);
    }
}

}  // namespace
