/*
 * Checks that the shared statistics manager counts each kind of event separately, hands out a
 * snapshot and clears everything on reset.
 */
#include <gtest/gtest.h>

#include "Game/GameStats/GameStatsManager.h"

namespace {

using Game::GameStats::GameStatsManager;

TEST(GameStatsManager, CountsUntilResetAndKeepsTheHerosOwnPerkList) {
    GameStatsManager& stats = GameStatsManager::Instance();
    EXPECT_EQ(&stats, &GameStatsManager::Instance());
    // The instance is shared by the whole process, so the test starts from zero whatever ran
    // before it.
    stats.Reset();
    stats.AddKill();
    stats.AddKill();
    for (int i = 0; i < 7; ++i)
        stats.AddShot();
    stats.AddHit();
    // Does not count as a shot by itself: the total below stays at the 7 from AddShot.
    stats.AddShotWithHit();
    stats.AddHeadshot();
    auto perks = std::make_shared<Core::Perk::PerkList>();
    stats.SetPerkList(perks);
    const auto data = stats.GetStats();
    EXPECT_EQ(data.killCount, 2);
    EXPECT_EQ(data.totalShotCount, 7);
    EXPECT_EQ(data.totalHitsCount, 1);
    EXPECT_EQ(data.hitShotsCount, 1);
    EXPECT_EQ(data.headshotCount, 1);
    EXPECT_EQ(data.playerPerks, perks);  // the list itself, not a copy

    stats.AddKill();
    EXPECT_EQ(data.killCount, 2);  // GetStats gave a copy of the counts
    stats.Reset();
    const auto cleared = stats.GetStats();
    EXPECT_EQ(cleared.killCount, 0);
    EXPECT_EQ(cleared.totalShotCount, 0);
    EXPECT_EQ(cleared.headshotCount, 0);
    EXPECT_EQ(cleared.playerPerks, nullptr);
}

}  // namespace
