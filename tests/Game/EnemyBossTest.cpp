/*
 * Follows a boss through its life: choosing targets in a zone ahead of the hero, coming in fast
 * and slowing down inside, dying in slow motion, or running off when not beaten in time. The
 * fixture loads two templates, one with its own speeds and one with a short escape time, and adds
 * a road for the body to land on. Random draws are scripted before the boss needs them, and time
 * is advanced in fixed frames, so targets and deadlines can be checked exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Movement/BossMovement.h"
#include "gameplay/EnemyTestKit.h"
#include "platform/packages/ragdoll/RagdollController.h"
#include "platform/physics/Rigidbody.h"

namespace enemy_test {
namespace {

using platform::Vector3;

class EnemyBossTest : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        Load({{"templates/King", EnemyTemplate("King", "EnemyBoss", R"("Tier": 4, "Speed": 2, "maxHp": 100)",
                                               R"({"type": "BossMovement", "distanceToPlayerMin": 20,
                                                   "distanceToPlayerMax": 30, "movingZoneWidth": 6,
                                                   "incomingSpeed": 9, "leavingSpeed": 10})")},
              {"templates/Coward", EnemyTemplate("Coward", "EnemyBoss", R"("Speed": 2, "escapeAfter": 10)",
                                                 R"({"type": "BossMovement", "distanceToPlayerMin": 20,
                                                     "distanceToPlayerMax": 30, "movingZoneWidth": 6})")}});
        road = &engine.scene().CreateObject("RoadParent").transform();
    }
    Core::Movement::BossMovement& Movement(Enemy& boss) {
        return *boss.GetComponent<Core::Movement::BossMovement>();
    }

    platform::Transform* road = nullptr;
};

TEST_F(EnemyBossTest, PicksItsTargetsInsideItsZoneAheadOfTheHeroAtItsOwnHeight) {
    struct Case {
        float r1, r2;
        Vector3 target;
    };
    // The first draw sets x across the zone's width of 6, from -3 to 3, and the second sets z
    // between 20 and 30. Draws of 0.5 and 0.25 give x = -3 + 0.5 * 6 = 0 and z = 20 + 0.25 * 10 =
    // 22.5. The height stays the boss's own 0.5.
    for (const Case c : {Case{0, 0, {-3, 0.5f, 20}}, Case{1, 1, {3, 0.5f, 30}}, Case{0.5f, 0.25f, {0, 0.5f, 22.5f}}}) {
        platform::Random::Script({c.r1, c.r2});
        Enemy& boss = Spawn("King", {0, 0.5f, 40});
        // Given a parent first, so that the check for none below shows the movement detaching the
        // boss.
        boss.transform().SetParent(holder, true);
        Frames(1);
        EXPECT_EQ(boss.transform().parent(), nullptr) << "moves in world space";
        EXPECT_EQ(Movement(boss).target(), c.target) << c.r1 << ", " << c.r2;
        platform::Destroy(boss.gameObject());
    }
}

TEST_F(EnemyBossTest, ComesInFastBeyondTheFarEdgeAndWandersAtItsOwnSpeedInside) {
    platform::Random::Script({0.5f, 0.5f});
    Enemy& boss = Spawn("King", {0, 0, 35});
    Frames(1);
    EXPECT_EQ(Movement(boss).speed(), 9.0f);
    // Exactly on the far edge already counts as inside, so the speed drops from 9 to the boss's
    // own 2.
    boss.transform().SetPosition({0, 0, 30});
    Frames(1);
    EXPECT_EQ(Movement(boss).speed(), 2.0f);
}

TEST_F(EnemyBossTest, DiesSlowlyItsBodyThrownBackOntoTheRoadBeforeTheSpawnerHearsOfIt) {
    Configs::EnemySpawnData king{&Template("King"), 1.0f};
    const std::vector<Configs::EnemySpawnData> data{king};
    const std::vector<platform::ObjRef<SpawnGroup>> none;
    spawner->Setup(none, data);
    // A value no time scale takes, so a relay that never came cannot pass for one that came at the
    // right moment.
    float timeScaleWhenRelayed = -1.0f;
    spawner->EnemyKilled += [&](Enemy*) { timeScaleWhenRelayed = platform::Time::timeScale(); };
    // Spawned through the spawner, not the fixture's shortcut, so that its death is relayed by
    // EnemyKilled and counted in EnemiesAlive.
    auto& boss = *dynamic_cast<Game::EnemyBoss*>(spawner->SpawnRandomEnemyByTier(4, holder));
    boss.SetRoadParent(road);
    Frames(1);
    platform::Transform& body = *boss.transform().Find("Body");
    platform::Rigidbody& head = *boss.headshotReceiver()->GetComponent<platform::Rigidbody>();
    platform::Random::Script({1.0f});
    boss.TakeDamage(100.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(timeScaleWhenRelayed, 0.4f) << "the boss's own handler runs first";
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.4f);
    // The physics step shrinks with the time scale, to 0.008 s, so slow motion keeps as many
    // physics steps per real second as before.
    EXPECT_FLOAT_EQ(platform::Time::fixedDeltaTime(), 0.02f * 0.4f);
    EXPECT_EQ(body.parent(), road) << "the body travels with the road";
    EXPECT_FALSE(boss.ragdoll()->IsAlive());
    EXPECT_GT(head.velocity().z, 0.0f) << "the head is pushed away from the hero";
    EXPECT_TRUE(Movement(boss).leavingScene());
    EXPECT_EQ(Movement(boss).direction, Vector3(0, 0, 1));
    EXPECT_EQ(Movement(boss).speed(), 10.0f);

    const platform::ObjRef<platform::GameObject> bossObject(&boss.gameObject());
    // The body now hangs under the road, so destroying the boss would not take it along; it needs
    // a reference and a check of its own.
    const platform::ObjRef<platform::GameObject> bodyObject(&body.gameObject());
    Frames(19);  // 1.9 s of game time at 0.4 speed
    EXPECT_TRUE(bossObject && bodyObject);
    Frames(1);
    EXPECT_FALSE(bossObject) << "destroyed 5 x 0.4 = 2 s of game time after";
    EXPECT_FALSE(bodyObject);
    EXPECT_EQ(spawner->EnemiesAlive(), 0);
}

TEST_F(EnemyBossTest, ABossNotBeatenInTimeRunsOffAndLeavesThePlayArea) {
    Enemy& boss = Spawn("Coward", {0, 0, 25});
    int destroyed = 0;
    boss.Destroyed += [&] { ++destroyed; };
    // Twice the escape time of 10 s passes on the real clock while game time stands still, so a
    // timer on real time would already have fired.
    platform::Time::SetTimeScale(0.0f);
    Frames(80);  // 20 s of real time, none of game time
    EXPECT_FALSE(Movement(boss).leavingScene()) << "measured in game time";
    platform::Time::SetTimeScale(1.0f);
    // Forty frames of 0.25 s make the 10 s of game time after which this boss gives up.
    Frames(40);
    EXPECT_TRUE(Movement(boss).leavingScene());
    EXPECT_EQ(Movement(boss).direction, Vector3(0, 0, 1));
    Frames(40);  // 10 s at 10 m/s: beyond the far limit of the play area
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace enemy_test
