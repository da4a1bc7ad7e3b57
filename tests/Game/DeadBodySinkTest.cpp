/*
 * Checks that a dead enemy's frozen body sinks into the road according to how far behind the hero
 * it lies. The fixture loads a walker that stands still, kills it and waits until its ragdoll
 * freezes; tests then move the enemy along z and compare the reported depth with the real height
 * of body and muscles. Live, limp, paused and pooled enemies cover the states in which the depth
 * must stay zero, stay unchanged or be undone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../gameplay/EnemyTestKit.h"
#include "Game/DeadBodySink.h"
#include "platform/packages/ragdoll/MuscleCollision.h"
#include "platform/packages/ragdoll/RagdollController.h"

namespace enemy_test {
namespace {

using platform::Vector3;

// Bodies sink from the hero's line (z 0) to 1.6 m down at z -3.5, as the game's enemies do.
class DeadBodySinkTest : public EnemyWorld {
protected:
    // Speed 0 keeps the enemy where a test puts it, and 10 hit points make the 100 damage used
    // below fatal in one blow.
    void SetUp() override {
        EnemyWorld::SetUp();
        Load({{"templates/Walker",
               EnemyTemplate("Walker", "Enemy", R"("maxHp": 10, "Speed": 0, "collectableSpawnChance": 0)",
                             R"({"type": "ForwardMovement"}, {"type": "DeadBodySink", "startZ": 0, "endZ": -3.5,
                                 "depth": 1.6})")}});
    }
    static platform::Transform& Body(Enemy& enemy) { return *enemy.transform().Find("Body"); }
    static Game::DeadBodySink& Sink(Enemy& enemy) { return *enemy.GetComponent<Game::DeadBodySink>(); }
    // The height of the body's lowest muscle.
    static float Lowest(Enemy& enemy) {
        float lowest = 1e9f;
        for (platform::MuscleCollision* muscle : enemy.ragdoll()->muscles())
            lowest = std::min(lowest, muscle->transform().position().y);
        return lowest;
    }
    // Killed where it stands, then left until its body lies frozen on the road.
    void KillAndLetSettle(Enemy& enemy) {
        Frames(1);
        enemy.TakeDamage(100.0f);
        // The wait is bounded so that a ragdoll that never freezes fails the assertion instead of
        // hanging. That assertion only leaves this helper; the calling test carries on.
        for (int i = 0; i < 40 && enemy.ragdoll()->state() != platform::RagdollState::Frozen; ++i)
            Frames(1);
        ASSERT_EQ(enemy.ragdoll()->state(), platform::RagdollState::Frozen);
    }
};

TEST_F(DeadBodySinkTest, AFrozenBodySinksInProportionToHowFarBehindTheHeroItLies) {
    struct Case {
        float z;
        float sunk;
    };
    // Depth is 1.6 times the share of the way from 0 to -3.5, held between 0 and 1: z -1.75 is
    // half way and gives 0.8, z -4.2 would be 1.2 shares but stays at 1.6, and positive z gives 0.
    for (const Case c : {Case{3, 0}, Case{0.5f, 0}, Case{-1.75f, 0.8f}, Case{-3.5f, 1.6f}, Case{-4.2f, 1.6f}}) {
        // Dying at z 5 lets the body settle ahead of the hero, so the heights taken below are
        // those of a body not yet sunk.
        Enemy& enemy = Spawn("Walker", {0, 0, 5});
        KillAndLetSettle(enemy);
        ASSERT_EQ(Sink(enemy).Sunk(), 0.0f) << "ahead of the hero";
        const float before = Body(enemy).position().y;
        const float lowest = Lowest(enemy);
        // Then carried by the road to where it lies at the depth asked for.
        const float lying = enemy.ragdoll()->GetComponentInChildren<platform::MuscleCollision>()->transform().position().z;
        // The fall may leave the muscles away from the enemy's own origin, so the enemy is shifted
        // by the difference that brings the first muscle, not the origin, to the wanted z.
        enemy.transform().SetPosition(enemy.transform().position() + Vector3(0, 0, c.z - lying));
        Frames(1);
        EXPECT_NEAR(Sink(enemy).Sunk(), c.sunk, 1e-4f) << c.z;
        EXPECT_NEAR(before - Body(enemy).position().y, c.sunk, 1e-4f) << c.z;
        EXPECT_NEAR(lowest - Lowest(enemy), c.sunk, 1e-4f) << c.z << ": the muscles go down with it";
        // Depth must follow from the position alone; one that was added up frame by frame would
        // grow here.
        Frames(2);
        EXPECT_NEAR(Sink(enemy).Sunk(), c.sunk, 1e-4f) << c.z << ": no deeper while it lies at the same place";
    }
}

TEST_F(DeadBodySinkTest, LiveEnemiesAndLimpBodiesStayOnTheRoad) {
    // At z -3 a frozen body would be about 1.37 m down, so staying at height 0 shows that the
    // enemy's state is what holds it up.
    Enemy& alive = Spawn("Walker", {0, 0, -3});
    Frames(3);
    EXPECT_NEAR(Body(alive).position().y, 0.0f, 1e-5f);
    EXPECT_FALSE(Sink(alive).enabled()) << "nothing to do for a live enemy";

    Enemy& dead = Spawn("Walker", {2, 0, -3});
    Frames(1);
    dead.TakeDamage(100.0f);
    Frames(2);
    ASSERT_EQ(dead.ragdoll()->state(), platform::RagdollState::Dead) << "limp, still falling";
    EXPECT_EQ(Sink(dead).Sunk(), 0.0f) << "the ragdoll keeps a limp body on the road";
}

TEST_F(DeadBodySinkTest, ABodyBackInItsPoolIsWhereItsEnemyCarriesItAndAPauseLeavesASunkBodyAlone) {
    Enemy& enemy = Spawn("Walker", {0, 0, -3.5f});
    KillAndLetSettle(enemy);
    Frames(1);
    ASSERT_GT(Sink(enemy).Sunk(), 1.0f);
    const float sunkY = Body(enemy).position().y;

    platform::Time::SetTimeScale(0.0f);
    Frames(4);
    EXPECT_EQ(Body(enemy).position().y, sunkY);
    platform::Time::SetTimeScale(1.0f);

    // The offset has to be gone as soon as the object is switched off, before another frame runs,
    // or a reused enemy would start with its body below the road.
    enemy.gameObject().SetActive(false);  // what its pool does with it
    EXPECT_NEAR(Body(enemy).localPosition().y, 0.0f, 1e-5f);
    EXPECT_EQ(Sink(enemy).Sunk(), 0.0f);
    enemy.gameObject().SetActive(true);
    // It comes back to life at the same z, where a frozen body would sink, so only being alive
    // keeps the body at its authored place.
    enemy.Resurrect();
    Frames(2);
    EXPECT_NEAR(Body(enemy).localPosition().y, 0.0f, 1e-5f) << "alive again: carried as authored";
}

}  // namespace
}  // namespace enemy_test
