/*
 * Checks how an enemy is lowered into the road once it has fallen behind the hero. SetUp loads two
 * templates that differ only in speed; each test spawns one of them, places it at some z and runs
 * frames so that its components can act. The result is read both from what the component says it
 * has sunk and from the real height of the enemy, so the two cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include "../gameplay/EnemyTestKit.h"
#include "Game/PassedEnemySink.h"
#include "platform/packages/ragdoll/RagdollController.h"

namespace enemy_test {
namespace {

using platform::Vector3;

// Live enemies sink from a step behind the hero (z -1) to 2.2 m down at z -4, as the game's enemies do;
// they walk across the road, clear of the hero at x 0.
class PassedEnemySinkTest : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        // At speed 0 the z of a Still enemy changes only through MoveTo, so the depth to expect is
        // known exactly.
        Load({{"templates/Still", Walker(0)}, {"templates/Walking", Walker(2)}});
    }
    static std::string Walker(float speed) {
        return EnemyTemplate("Walker", "Enemy",
                             R"("maxHp": 10, "collectableSpawnChance": 0, "Speed": )" + std::to_string(speed),
                             R"({"type": "ForwardMovement", "direction": [0, 0, -1]},
                                {"type": "PassedEnemySink", "startZ": -1, "endZ": -4, "depth": 2.2})");
    }
    static Game::PassedEnemySink& Sink(Enemy& enemy) { return *enemy.GetComponent<Game::PassedEnemySink>(); }
    static float HeadY(Enemy& enemy) { return Head(enemy).transform().position().y; }
    static void MoveTo(Enemy& enemy, float z) {
        // Only z is replaced. Writing a fixed y here would wipe out the sinking that the tests
        // measure.
        const Vector3 at = enemy.transform().position();
        enemy.transform().SetPosition({at.x, at.y, z});
    }
};

TEST_F(PassedEnemySinkTest, ALiveEnemySinksInProportionToHowFarBehindTheHeroItIsAndNeverComesBackUp) {
    struct Case {
        float z;
        float sunk;
    };
    // One case ahead of the line, one on it, one halfway, one at the end and one past it. At z
    // -2.5 the enemy is 1.5 m into a 3 m stretch, so 2.2 * 0.5 = 1.1; at -4.8 the depth is held at
    // 2.2.
    for (const Case c : {Case{3, 0}, Case{-1, 0}, Case{-2.5f, 1.1f}, Case{-4, 2.2f}, Case{-4.8f, 2.2f}}) {
        Enemy& enemy = Spawn("Still", {3, 0, 5});
        Frames(1);
        // The head starts above the ground, so its height before the move is needed to turn its
        // later height into a depth.
        const float head = HeadY(enemy);
        MoveTo(enemy, c.z);
        Frames(1);
        EXPECT_NEAR(Sink(enemy).Sunk(), c.sunk, 1e-4f) << c.z;
        EXPECT_NEAR(-enemy.transform().position().y, c.sunk, 1e-4f) << c.z;
        EXPECT_NEAR(head - HeadY(enemy), c.sunk, 1e-4f) << c.z << ": its body goes down with it";
        Frames(2);
        EXPECT_NEAR(Sink(enemy).Sunk(), c.sunk, 1e-4f) << c.z << ": no deeper while it stays where it is";
        MoveTo(enemy, 2);
        Frames(1);
        EXPECT_NEAR(Sink(enemy).Sunk(), c.sunk, 1e-4f) << c.z << ": not lifted when it goes ahead again";
        EXPECT_TRUE(enemy.IsAlive());
    }
}

TEST_F(PassedEnemySinkTest, AKilledEnemyIsLeftWhereItWasAndOneBackInItsPoolIsLiftedAgain) {
    Enemy& enemy = Spawn("Still", {3, 0, -2.5f});
    Frames(1);
    ASSERT_NEAR(Sink(enemy).Sunk(), 1.1f, 1e-4f);
    enemy.TakeDamage(100.0f);
    // A living enemy would be 2.2 m down at this z; this one has to keep the 1.1 m it had when it
    // was killed.
    MoveTo(enemy, -4);
    Frames(2);
    EXPECT_NEAR(Sink(enemy).Sunk(), 1.1f, 1e-4f) << "a body is its ragdoll's and DeadBodySink's";
    EXPECT_NEAR(enemy.transform().position().y, -1.1f, 1e-4f);

    enemy.gameObject().SetActive(false);  // what its pool does with it
    // Switching off gives back the depth that was taken and clears the count with it. If only one
    // of the two happened, the next use would start at a wrong height.
    EXPECT_NEAR(enemy.transform().position().y, 0.0f, 1e-5f);
    EXPECT_EQ(Sink(enemy).Sunk(), 0.0f);
    enemy.gameObject().SetActive(true);
    enemy.Resurrect();
    MoveTo(enemy, 0);
    Frames(2);
    EXPECT_NEAR(enemy.transform().position().y, 0.0f, 1e-5f) << "alive again ahead of the line: as it walked";
}

TEST_F(PassedEnemySinkTest, AWalkingEnemySinksOnlyAsGameTimeCarriesItBackAndStandsStillThroughAPause) {
    Enemy& enemy = Spawn("Walking", {3, 0, -1.5f});
    Frames(1);  // a quarter second at 2 m/s: 0.5 m further back
    const float sunk = Sink(enemy).Sunk();
    ASSERT_GT(sunk, 0.0f);
    platform::Time::SetTimeScale(0.0f);
    Frames(6);
    EXPECT_EQ(Sink(enemy).Sunk(), sunk);
    EXPECT_EQ(enemy.transform().position().y, -sunk);
    platform::Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_GT(Sink(enemy).Sunk(), sunk);
    // Compares with the depth for the z reached in this frame. Sinking by the z from before the
    // step would be 0.5 m behind, about 0.37 m too shallow.
    EXPECT_NEAR(Sink(enemy).Sunk(), Sink(enemy).DepthAt(enemy.transform().position().z), 1e-4f);
}

}  // namespace
}  // namespace enemy_test
