/*
 * Checks how an enemy spawner chooses, places, wires and counts enemies, with frames of 0.25 s and
 * scripted random draws. The fixture loads small enemy and group templates and turns the spawner's
 * events into lists and counters. A test then names its candidates, calls the spawner directly or
 * starts one of its routines and advances frames, and compares those records, the enemies' places
 * and the error log. Pools and spawner handle the same objects, so several tests send an enemy
 * through release and respawn to show that its events are neither lost nor doubled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Configs/EnemySpawnData.h"
#include "Core/Movement/ForwardMovement.h"
#include "gameplay/EnemyTestKit.h"
#include "gameplay/RoadTile.h"
#include "gameplay/SpawnGroup.h"
#include "gameplay/SpawnPoint.h"

namespace enemy_test {
namespace {

using platform::Vector3;

// Ordinary enemies have tiers 1 to 3 and the two bosses share tier 4, so a test picks the kind it
// wants by tier. The events are recorded in the order they arrive, which lets a test check
// sequence as well as number.
class EnemySpawnerTest : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        Load({{"templates/Grunt", EnemyTemplate("Grunt", "Enemy", R"("Tier": 1, "Speed": 0)")},
              {"templates/Sniper", EnemyTemplate("Sniper", "Enemy", R"("Tier": 2, "Speed": 0)")},
              {"templates/Brute", EnemyTemplate("Brute", "Enemy", R"("Tier": 3, "Speed": 0)")},
              {"templates/King", EnemyTemplate("King", "EnemyBoss", R"("Tier": 4, "Speed": 0)",
                                               R"({"type": "BossMovement", "distanceToPlayerMin": 20,
                                                   "distanceToPlayerMax": 30, "movingZoneWidth": 6})")},
              {"templates/Pair", R"({"type": "Template", "root": {"name": "Pair", "position": [0, 0, 2],
                 "components": [{"type": "SpawnGroup"}], "children": [
                   {"name": "A", "position": [-1, 0.3, 0], "components": [{"type": "SpawnPoint", "enemyTier": 2}]},
                   {"name": "B", "position": [1, 0.3, 0], "components": [{"type": "SpawnPoint", "enemyTier": 1}]}]}})"},
              // A boss that stays where it is put, and a group with a seat for one.
              {"templates/Tyrant", EnemyTemplate("Tyrant", "EnemyBoss", R"("Tier": 4, "Speed": 0)")},
              {"templates/Throne", R"({"type": "Template", "root": {"name": "Throne", "position": [0, 0, 5],
                 "components": [{"type": "SpawnGroup"}], "children": [
                   {"name": "Seat", "components": [{"type": "SpawnPoint", "enemyTier": 4}]},
                   {"name": "Guard", "position": [2, 0, 0], "components": [{"type": "SpawnPoint", "enemyTier": 1}]}]}})"}});
        spawner->EnemySpawned += [this](Enemy* enemy) { spawned.push_back(enemy); };
        // Stores the length of spawned rather than the boss itself: a boss reported after its own
        // EnemySpawned as the first enemy gives 1, while the opposite order would give 0.
        spawner->BossSpawned += [this](Game::EnemyBoss*) { bosses.push_back(spawned.size()); };
        spawner->EnemyKilled += [this](Enemy*) { ++killed; };
        spawner->EverybodyIsDead += [this] { ++everybodyDead; };
    }
    // Points at the loaded template instead of copying it, so a later lookup such as
    // FindEnemyPool(Template(name)) asks about the same object the spawner was given.
    Configs::EnemySpawnData Data(const std::string& name, float weight) {
        return {&Template(name), weight};
    }
    // Passes groups along with the candidates, so a test that needs spawn groups has to fill that
    // vector before calling this. The candidates move into a member and thus live as long as the
    // fixture.
    void UseCandidates(std::vector<Configs::EnemySpawnData> data) {
        candidates = std::move(data);
        spawner->Setup(groups, candidates);
    }
    // Gives "none" for null, so a choice that returned nothing shows up as a readable mismatch
    // instead of a crash.
    std::string Name(const Enemy* enemy) const { return enemy ? enemy->gameObject().name() : "none"; }

    std::vector<platform::ObjRef<SpawnGroup>> groups;
    std::vector<Configs::EnemySpawnData> candidates;
    std::vector<Enemy*> spawned;
    std::vector<std::size_t> bosses;  // how many enemies had been spawned when each boss was reported
    int killed = 0;
    int everybodyDead = 0;
};

// The draw is scaled by the sum of the weights and the entries are walked until their running
// total passes it. With weights 1 and 3, a draw of 0.2 gives 0.8, below 1, so Grunt; 0.25 gives
// exactly 1, which is no longer below 1, so Sniper.
TEST_F(EnemySpawnerTest, ChoosesByWeightWithTheRoundingFallbackAndEvenlyWhenAllWeightsAreZero) {
    struct Case {
        std::vector<float> weights;  // of Grunt, Sniper, Brute in that order
        float draw;
        const char* chosen;
        // True where the walk runs off the end: weights 1 and 3 with a draw of 1.0 give 4, which
        // is not below the total of 4. The last entry is then returned and an error logged.
        // All-zero weights take the even choice instead, and even a draw of 1.0 logs nothing
        // there.
        bool failed;
    };
    const Case cases[] = {
        {{1, 3}, 0.0f, "Grunt", false},   {{1, 3}, 0.2f, "Grunt", false},   {{1, 3}, 0.25f, "Sniper", false},
        {{1, 3}, 0.99f, "Sniper", false}, {{1, 3}, 1.0f, "Sniper", true},   {{0, 0, 0}, 0.0f, "Grunt", false},
        {{0, 0, 0}, 0.5f, "Sniper", false}, {{0, 0, 0}, 1.0f, "Brute", false}, {{0, 2, 0}, 0.5f, "Sniper", false},
        {{0, 2, 0}, 0.0f, "Grunt", false},  // r = 0 is below 0 + the smallest float: a weight of 0 is taken
        {{1, 1, 1}, 1.0f, "Brute", true},
    };
    const char* names[] = {"Grunt", "Sniper", "Brute"};
    for (const Case& c : cases) {
        std::vector<Configs::EnemySpawnData> data;
        for (std::size_t i = 0; i < c.weights.size(); ++i)
            data.push_back(Data(names[i], c.weights[i]));
        // The pointers are taken in a second loop, once data has its final size, because a
        // push_back that reallocates would leave earlier ones dangling.
        std::vector<const Configs::EnemySpawnData*> list;
        for (const auto& d : data)
            list.push_back(&d);
        // Without this an error logged by an earlier case would still be found when a later one
        // expects none.
        log.Clear();
        platform::Random::Script({c.draw});
        EXPECT_EQ(Name(Game::EnemySpawner::GetRandomEnemyWithWeight(list)), c.chosen)
            << ::testing::PrintToString(c.weights) << " drawing " << c.draw;
        EXPECT_EQ(log.Contains(platform::LogLevel::Error, "calculations failed"), c.failed)
            << ::testing::PrintToString(c.weights) << " drawing " << c.draw;
    }
}

// Three enemies 2 s apart come at 0, 2 and 4 s, and the routine still waits 2 s after the third,
// so it runs until 6 s, or 24 frames.
TEST_F(EnemySpawnerTest, AWaveSpawnsAcrossTheRoadAtItsDelaysAndEndsAfterTheLastWait) {
    UseCandidates({Data("Grunt", 1)});
    // A draw for x maps 0 to 1 onto -3 to 3 across the road, so 0, 1 and 0.5 put the enemies at
    // -3, 3 and 0. The choice has one candidate, but it still uses up a draw, hence the zeros in
    // between.
    platform::Random::Script({0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f});  // x, then the choice, per enemy
    const platform::RoutineHandle routine = spawner->StartRoutine(spawner->EnemySpawnRoutine(3, 2.0f));
    std::vector<float> times;
    // Subscribed after the routine was started, so this handler misses the first enemy, which is
    // spawned inside StartRoutine. Its time is therefore added by hand below.
    spawner->EnemySpawned += [&](Enemy*) { times.push_back(platform::Time::time()); };
    ASSERT_EQ(spawned.size(), 1u) << "the first at once";
    times.push_back(platform::Time::time());
    Frames(23);  // 5.75 s
    EXPECT_EQ(times, (std::vector<float>{0.0f, 2.0f, 4.0f}));
    EXPECT_TRUE(routine.IsRunning());
    Frames(1);
    EXPECT_FALSE(routine.IsRunning()) << "ends 6 s after it started, after the wait that follows the last";
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[0]->transform().localPosition(), Vector3(-3, 0.3f, 0));
    EXPECT_EQ(spawned[1]->transform().localPosition(), Vector3(3, 0.3f, 0));
    EXPECT_EQ(spawned[2]->transform().localPosition(), Vector3(0, 0.3f, 0));
    EXPECT_EQ(spawned[0]->transform().parent(), holder);
    EXPECT_EQ(spawner->EnemiesAlive(), 3);
}

// A boss and an ordinary enemy go through the same call; only the second leaves a pool behind for
// its template, and only the first raises BossSpawned.
TEST_F(EnemySpawnerTest, BossesAreFreshCopiesReportedAfterTheSpawnAndOthersComeFromThePools) {
    UseCandidates({Data("Grunt", 1), Data("King", 1)});
    Enemy* boss = spawner->SpawnRandomEnemyByTier(4, holder);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(bosses, std::vector<std::size_t>{1u}) << "BossSpawned right after EnemySpawned";
    EXPECT_EQ(pools->FindEnemyPool(Template("King")), nullptr) << "never pooled";
    Enemy* grunt = spawner->SpawnRandomEnemyByTier(1, holder);
    ASSERT_NE(grunt, nullptr);
    EXPECT_NE(pools->FindEnemyPool(Template("Grunt")), nullptr);
    EXPECT_EQ(bosses.size(), 1u);
}

// Spawning the same object twice gives the spawner two chances to subscribe to it. A second
// subscription would show as two kills for one death, or as a count of -1 after one release.
TEST_F(EnemySpawnerTest, APooledEnemyComingBackIsWiredOnlyOnce) {
    UseCandidates({Data("Grunt", 1)});
    Enemy* first = spawner->SpawnRandomEnemyByTier(1, holder);
    Frames(1);
    // Releases the enemy to its pool, where the next spawn of the same template finds it.
    first->DestroySelf();
    EXPECT_EQ(spawner->EnemiesAlive(), 0);
    Frames(1);
    Enemy* again = spawner->SpawnRandomEnemyByTier(1, holder);
    ASSERT_EQ(again, first) << "the same object, back from its pool";
    Frames(1);
    platform::Random::Script({1.0f});
    again->TakeDamage(1000.0f);
    Frames(2);
    EXPECT_EQ(killed, 1) << "relayed once";
    again->DestroySelf();
    EXPECT_EQ(spawner->EnemiesAlive(), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(platform::LogLevel::Error));
}

// A level's warm-up wires each enemy it makes as it makes it; spawning it later, or preparing it again,
// wires nothing more.
TEST_F(EnemySpawnerTest, AnEnemyMadeAheadIsWiredAsItIsMadeAndOnlyOnce) {
    UseCandidates({Data("Grunt", 1)});
    std::vector<Enemy*> made;
    pools->WarmEnemyPool(Template("Grunt"), 1, [&](platform::GameObject& copy) {
        made.push_back(copy.GetComponent<Enemy>());
        spawner->PrepareEnemy(*made.back());
    });
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->initialized);
    spawner->PrepareEnemy(*made[0]);
    Enemy* enemy = spawner->SpawnRandomEnemyByTier(1, holder);
    // The identity matters here: a newly made copy would have been wired just once anyway, and the
    // checks below would prove nothing about the warm-up.
    ASSERT_EQ(enemy, made[0]) << "the copy made ahead";
    Frames(1);
    platform::Random::Script({1.0f});
    enemy->TakeDamage(1000.0f);
    Frames(2);
    EXPECT_EQ(killed, 1) << "relayed once";
    enemy->DestroySelf();
    EXPECT_EQ(spawner->EnemiesAlive(), 0) << "counted out once";
    EXPECT_EQ(everybodyDead, 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(platform::LogLevel::Error));
}

// The count goes 2, 1, 0, -1. EverybodyIsDead is raised on reaching 0 and not again below it,
// where the error with the negative count is logged instead.
TEST_F(EnemySpawnerTest, CountsEnemiesInTheSceneAndSaysWhenTheLastIsGoneOrTooManyLeft) {
    UseCandidates({Data("Grunt", 1)});
    Enemy* a = spawner->SpawnRandomEnemyByTier(1, holder);
    Enemy* b = spawner->SpawnRandomEnemyByTier(1, holder);
    Frames(1);
    a->DestroySelf();
    EXPECT_EQ(everybodyDead, 0);
    b->DestroySelf();
    EXPECT_EQ(everybodyDead, 1);
    a->DestroySelf();  // released twice: more removals than spawns
    EXPECT_EQ(everybodyDead, 1);
    EXPECT_EQ(spawner->EnemiesAlive(), -1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Error in enemy counting: destroyed more than spawned by -1"));
}

// Release already took grunt out of the count, so destroying the object later must leave the count
// alone. Of the two destroyed here only other is still counted, which brings 1 down to 0; counting
// both would give -1 and the error.
TEST_F(EnemySpawnerTest, AnEnemyDestroyedWhileWaitingInItsPoolIsNotRemovedTwice) {
    UseCandidates({Data("Grunt", 1)});
    Enemy* grunt = spawner->SpawnRandomEnemyByTier(1, holder);
    Enemy* other = spawner->SpawnRandomEnemyByTier(1, holder);
    Frames(1);
    grunt->DestroySelf();
    EXPECT_EQ(spawner->EnemiesAlive(), 1);
    platform::Destroy(grunt->gameObject());  // as a scene unload does to the pools
    platform::Destroy(other->gameObject());  // one still in the scene is removed now
    Frames(1);
    EXPECT_EQ(spawner->EnemiesAlive(), 0);
    EXPECT_EQ(everybodyDead, 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(platform::LogLevel::Error));
}

// The tier range includes both ends. Between tiers 2 and 3 with equal weights, a draw of 0.9 gives
// 1.8 of 2, past Sniper's share of 1, so Brute; Grunt in tier 1 does not take part.
TEST_F(EnemySpawnerTest, SpawnsByTierOrSaysThereIsNone) {
    UseCandidates({Data("Grunt", 1), Data("Sniper", 1), Data("Brute", 1)});
    platform::Random::Script({0.0f});
    EXPECT_EQ(Name(spawner->TrySpawnRandomEnemyByTier(2, 3, holder)), "Sniper");
    platform::Random::Script({0.9f});
    EXPECT_EQ(Name(spawner->TrySpawnRandomEnemyByTier(2, 3, holder)), "Brute");
    // The Try form returns null without a log entry, while the plain form below also returns null
    // but reports the tier.
    EXPECT_EQ(spawner->TrySpawnRandomEnemyByTier(5, 9, holder), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "silently";
    EXPECT_EQ(spawner->SpawnRandomEnemyByTier(5, holder), nullptr);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{"There is no enemies in 5 tier!"});
    // The two failed requests raised no EnemySpawned.
    EXPECT_EQ(spawned.size(), 2u);
}

// The points are served in child order: A asks for tier 2 and gets the Sniper, B asks for tier 1
// and gets the Grunt. With a single candidate per tier the outcome needs no scripted draw.
TEST_F(EnemySpawnerTest, AGroupPutsOneEnemyOfItsTierOnEachPoint) {
    // Called while groups is still empty, to show that this case logs an error and spawns nothing.
    spawner->SpawnRandomGroup();
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{"There is no spawn groups!"});
    groups.emplace_back(Template("Pair").GetComponent<SpawnGroup>());
    UseCandidates({Data("Grunt", 1), Data("Sniper", 1)});
    spawner->SpawnRandomGroup();
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(Name(spawned[0]), "Sniper");
    EXPECT_EQ(spawned[0]->transform().parent()->gameObject().name(), "A");
    EXPECT_EQ(spawned[0]->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(Name(spawned[1]), "Grunt");
    // The point adds x 1 and y 0.3, the group z 2, and the remaining z of 20 comes from the holder
    // above the group.
    EXPECT_EQ(spawned[1]->transform().position(), Vector3(1, 0.3f, 22));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Spawned group: Pair"));
}

// The pools take a level's groups back at its end: a group comes out again in the next level placed as a
// fresh copy would be, and a boss still standing on one of its points (one that does not walk off by itself
// as the boss movement does) leaves the scene rather than wait in the pool on it.
TEST_F(EnemySpawnerTest, AGroupTakenBackWithThePoolsComesOutAgainAsFreshAndABossOnItLeavesTheScene) {
    groups.emplace_back(Template("Throne").GetComponent<SpawnGroup>());
    UseCandidates({Data("Grunt", 1), Data("Tyrant", 1)});
    // An enemy sits under its point and the point under the group, so the group is two parents up.
    const auto groupOf = [](const Enemy* enemy) {
        return enemy->transform().parent()->parent()->gameObject().GetComponent<SpawnGroup>();
    };
    spawner->SpawnRandomGroup();
    ASSERT_EQ(spawned.size(), 2u);
    ASSERT_EQ(bosses.size(), 1u);
    // References that turn false once their object is gone. The raw pointers in spawned do not, so
    // after the release spawned[0] must not be used.
    const platform::ObjRef<Enemy> tyrant(spawned[0]);
    const platform::ObjRef<Enemy> guard(spawned[1]);
    SpawnGroup* group = groupOf(spawned[0]);
    // Moved away from the template's (0, 0, 5), so that finding it there again later proves the
    // place was restored and not merely left alone.
    group->transform().SetLocalPosition({3, 0, 9});  // carried off during play
    Frames(1);
    pools->ReleaseAll();
    spawner->ForgetEnemiesInScene();
    Frames(1);
    EXPECT_FALSE(tyrant) << "the boss left the scene";
    ASSERT_TRUE(guard) << "the pooled enemy is back in its pool";
    EXPECT_FALSE(guard->gameObject().activeSelf());
    EXPECT_FALSE(group->gameObject().activeSelf());
    // An empty seat matters because the group is used again: a boss left under it would come back
    // along with the next one.
    EXPECT_EQ(group->transform().Find("Seat")->childCount(), 0);
    spawner->SpawnRandomGroup();
    // The list is not cleared between the two rounds, so indices 2 and 3 are the second boss and
    // guard.
    ASSERT_EQ(spawned.size(), 4u);
    EXPECT_EQ(groupOf(spawned[2]), group) << "the same copy, back from its pool";
    EXPECT_TRUE(group->gameObject().activeInHierarchy());
    EXPECT_EQ(group->transform().parent(), holder);
    EXPECT_EQ(group->transform().localPosition(), Vector3(0, 0, 5));
    EXPECT_EQ(spawned[3]->transform().position(), Vector3(2, 0, 25));
    EXPECT_EQ(Name(spawned[2]), "Tyrant");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << ::testing::PrintToString(log.Texts(platform::LogLevel::Error));
}

// The window spans z 10 to 40 and the delay is 0.5 s, or two frames. Three points cover a start
// below the window, one beyond it, and one so near its target that the walk is over at once.
TEST_F(EnemySpawnerTest, ARoadSideEnemyWaitsForItsWindowThenWalksOntoTheRoad) {
    UseCandidates({Data("Grunt", 1)});
    platform::GameObject& tile = engine.scene().CreateObject("Tile");
    // Hangs the point under the tile but sets its world position, which is the one the window is
    // compared with.
    auto MakePoint = [&](const char* name, const Vector3& at) {
        platform::GameObject& object = engine.scene().CreateObject(name, &tile.transform());
        object.transform().SetPosition(at);
        return platform::ObjRef<platform::Transform>(&object.transform());
    };
    const auto far = MakePoint("Far", {-6, 0, 60});
    const auto near = MakePoint("Near", {-6, 0, 5});
    const auto onTheLine = MakePoint("OnTheLine", {0.05f, 0, 20});
    const platform::RoutineHandle farRoutine =
        spawner->StartRoutine(spawner->TrySpawnEnemyOnRoadSideRoutine(10, 40, 1, 1, far, 0.5f));
    spawner->StartRoutine(spawner->TrySpawnEnemyOnRoadSideRoutine(10, 40, 1, 1, near, 0.5f));
    Frames(4);
    EXPECT_TRUE(spawned.empty()) << "waits below the window";
    EXPECT_TRUE(farRoutine.IsRunning()) << "and beyond it, as a point ahead on the road does";
    // Moves the point from 5 to 15, inside the window. The next frame notices it and starts the
    // delay, and the two after that use it up.
    near->SetPosition({-6, 0, 15});
    Frames(1);
    EXPECT_TRUE(spawned.empty()) << "then its delay";
    platform::Random::Script({0.0f, 1.0f});  // the choice, then the target x (+3)
    Frames(2);
    ASSERT_EQ(spawned.size(), 1u);
    Enemy& walker = *spawned[0];
    // While it walks, the enemy stays a child of its point; on arrival it moves to the holder.
    EXPECT_EQ(walker.transform().parent(), near.get());
    const Vector3 heading = walker.movement()->direction;
    // From x -6 to the target at 3 is 9 across, with 5 down the road, a length of about 10.3. The
    // doubled unit vector is thus about (1.75, 0, -0.97).
    EXPECT_NEAR(heading.x, 2.0f * 9.0f / std::sqrt(81.0f + 25.0f), 1e-4f) << "twice the unit towards the target";
    EXPECT_NEAR(heading.z, -2.0f * 5.0f / std::sqrt(81.0f + 25.0f), 1e-4f);

    platform::Random::Script({0.0f, 0.5f});  // target x 0: within 0.1 of the point
    spawner->StartRoutine(spawner->TrySpawnEnemyOnRoadSideRoutine(10, 40, 1, 1, onTheLine, 0.0f));
    Frames(1);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[1]->transform().parent(), holder) << "arrives in its first frame";
    EXPECT_EQ(spawned[1]->movement()->direction, Vector3(0, 0, -1));

    // The upper edge counts as inside, since a point at exactly 40 starts its delay. No draws are
    // scripted, as only the number spawned and the parent are checked.
    far->SetPosition({-6, 0, 40});  // come down into the window from above, the delay after it
    Frames(1);
    EXPECT_EQ(spawned.size(), 2u);
    Frames(2);
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[2]->transform().parent(), far.get());
}

// A point on a road tile holds the tile's life: once the road takes the tile away (to lay it again
// elsewhere later), a routine waiting on the point, in its window or in its delay, spawns nothing.
TEST_F(EnemySpawnerTest, ARoadSideEnemyIsNotSpawnedOnceTheRoadTookItsTileAway) {
    UseCandidates({Data("Grunt", 1)});
    struct Case {
        const char* name;
        float z;  // where the point waits: below the window, or in it (the delay running)
    };
    for (const Case c : {Case{"waiting for its window", 5.0f}, Case{"in its delay", 15.0f}}) {
        SCOPED_TRACE(c.name);
        platform::GameObject& object = engine.scene().CreateObject("Tile");
        RoadTile& tile = object.AddComponent<RoadTile>();
        platform::GameObject& point = engine.scene().CreateObject("Point", &object.transform());
        point.transform().SetPosition({-6, 0, c.z});
        const platform::RoutineHandle routine = spawner->StartRoutine(spawner->TrySpawnEnemyOnRoadSideRoutine(
            10, 40, 1, 1, &point.transform(), 0.5f, &tile, tile.life()));
        // One frame is half of the 0.5 s delay, so the second case is caught in the middle of it.
        Frames(1);
        ASSERT_TRUE(routine.IsRunning());
        tile.EndLife();
        // Puts the point inside the window in both cases, so its position cannot be what holds the
        // spawn back. The 40 frames that follow are 10 s, far longer than the delay.
        point.transform().SetPosition({-6, 0, 15});
        Frames(40);
        EXPECT_TRUE(spawned.empty());
        EXPECT_FALSE(routine.IsRunning());
    }
}

}  // namespace
}  // namespace enemy_test
