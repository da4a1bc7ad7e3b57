/*
 * Checks how hit effects on one enemy are limited when hits come in quick succession. The manager
 * keeps the times of recent effects, newest first, and consults them before it shows another; the
 * tests either fill that list by hand or let game time pass between hits. Shown effects are
 * counted as children of the enemy.
 */
#include <gtest/gtest.h>

#include "Game/HitEffectsManager.h"
#include "Game/Weapon/CombatTestKit.h"

using namespace combat_test;
using Game::HitEffectsManager;

namespace {

class HitEffectsManagerTest : public CombatTest {
protected:
    HitEffectsManagerTest() {
        Load({EffectTemplate("templates/Spark")});
        enemy = &engine.scene().CreateObject("Enemy");
        enemy->transform().SetPosition({2, 0, 10});
        manager = &enemy->AddComponent<HitEffectsManager>();
        // Puts a second on the clock, so that subtracting the ages in the table, at most 0.5,
        // stays above zero.
        Run(1.0f);
    }
    int Shown() const { return enemy->transform().childCount(); }

    platform::GameObject* enemy = nullptr;
    HitEffectsManager* manager = nullptr;
};

// With a limit of n the newest n - 1 entries are looked at, and the effect is refused when all of
// them exist and are younger than 0.1 s. So a limit of 1 refuses even on an empty list, and a
// limit of 3 with ages 0.05 and 0.2 allows.
TEST_F(HitEffectsManagerTest, CheckSpawnTimesRefusesWhileTheNewestEntriesLieWithinTheWindow) {
    struct Case {
        int maxCount;
        std::vector<float> ages;  // newest first
        bool allowed;
        // Clearing keeps entries up to the first one outside the window, and n - 1 at most: ages
        // 0.05, 0.2, 0.3 with a limit of 3 keep two.
        std::size_t kept;  // entries left with clear
    };
    const Case cases[] = {
        {1, {}, false, 0},
        {1, {0.5f}, false, 0},
        {2, {}, true, 0},
        {2, {0.05f}, false, 1},
        {2, {0.15f}, true, 1},
        {2, {0.05f, 0.08f}, false, 1},
        {2, {0.15f, 0.3f}, true, 1},
        {3, {0.05f}, true, 1},
        {3, {0.05f, 0.08f}, false, 2},
        {3, {0.05f, 0.08f, 0.09f}, false, 2},
        {3, {0.15f, 0.3f}, true, 1},
        {3, {0.05f, 0.2f, 0.3f}, true, 2},
    };
    const float now = platform::Time::time();
    for (const Case& c : cases) {
        for (bool clear : {false, true}) {
            // Refilled for both passes, because the one with clear shortens the list.
            manager->spawnedTimes.clear();
            for (float age : c.ages)
                manager->spawnedTimes.push_back(now - age);
            EXPECT_EQ(manager->CheckSpawnTimes(c.maxCount, 0.1f, clear), c.allowed)
                << c.maxCount << " with " << c.ages.size() << " entries";
            EXPECT_EQ(manager->spawnedTimes.size(), clear ? c.kept : c.ages.size())
                << c.maxCount << " with " << c.ages.size() << " entries, clear " << clear;
        }
    }
}

TEST_F(HitEffectsManagerTest, HitsCloserThanTheWindowShowOneEffectAndFartherOnesShowEach) {
    struct Case {
        float gap;
        int shown;
    };
    for (const Case c : {Case{0.05f, 1}, Case{0.15f, 2}}) {
        // Takes the last case's effects off the enemy, and the next line forgets their times;
        // either would distort the second case.
        pools->ReleaseAll();
        manager->spawnedTimes.clear();
        manager->TrySpawnEffect(&Template("templates/Spark"), {2, 1, 9.5f});
        Run(c.gap, c.gap);
        manager->TrySpawnEffect(&Template("templates/Spark"), {2, 1, 9.5f});
        EXPECT_EQ(Shown(), c.shown) << c.gap;
        EXPECT_EQ(enemy->transform().GetChild(0)->position(), Vector3(2, 1, 9.5f));
        EXPECT_LE(manager->spawnedTimes.size(), 2u);
    }
}

// Effects at 0 and 0.03 s are shown. At 0.06 s both are still recent, so the third is refused: a
// limit of three lets two through within a window.
TEST_F(HitEffectsManagerTest, WithALimitOfThreeTheThirdEffectWithinTheWindowIsRefused) {
    manager->effectsLimitCount = 3;
    for (int i = 0; i < 3; ++i) {
        manager->TrySpawnEffect(&Template("templates/Spark"), {0, 0, 0});
        Run(0.03f, 0.03f);
    }
    EXPECT_EQ(Shown(), 2);
    manager->TrySpawnEffect(nullptr, {0, 0, 0});
    EXPECT_EQ(manager->spawnedTimes.size(), 2u) << "a missing effect shows nothing and is not counted";
}

// At time scale 0 the clock stands still through Run, so the first entry has not aged and the
// second effect is refused.
TEST_F(HitEffectsManagerTest, TheWindowIsGameTime) {
    manager->TrySpawnEffect(&Template("templates/Spark"), {0, 0, 0});
    platform::Time::SetTimeScale(0.0f);
    Run(1.0f);
    manager->TrySpawnEffect(&Template("templates/Spark"), {0, 0, 0});
    EXPECT_EQ(Shown(), 1);
}

}  // namespace
