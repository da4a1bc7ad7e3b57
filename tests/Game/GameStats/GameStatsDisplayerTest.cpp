// The level-end panel's statistics: counts, percentages per shot fired and the hero's perks.

#include <gtest/gtest.h>

#include <memory>

#include "Core/Perk/PlayerPerk.h"
#include "Core/Perk/PlayerPerkData.h"
#include "Game/GameStats/GameStatsManager.h"
#include "Game/ScreensTestKit.h"
#include "Game/UiStarLevelIndicator.h"

namespace {

using screens_test::ScreensTest;

// The statistics live in a singleton that outlasts the test, so TearDown resets them before the
// screens go; otherwise counts would leak into the next test.
class GameStatsDisplayer : public ScreensTest {
protected:
    Game::GameStats::GameStatsManager& stats = Game::GameStats::GameStatsManager::Instance();
    void TearDown() override {
        stats.Reset();
        ScreensTest::TearDown();
    }
};

// Percentages are cut, not rounded: 5 of 7 is 71.4 and shows 71%, 2 of 3 is 66.7 and shows 66%.
// With no shots the divisor becomes 1, so 2 headshots give 200%. Values above 100% are not capped,
// as 12 headshots in 10 shots show.
TEST_F(GameStatsDisplayer, PercentagesArePerShotFiredTruncatedWithOneShotWhenNoneWasFired) {
    struct Case {
        int shots, hitShots, headshots;
        const char* accuracy;
        const char* headshotShare;
    };
    for (const Case c : {Case{0, 0, 0, "0%", "0%"}, Case{0, 0, 2, "0%", "200%"}, Case{7, 5, 1, "71%", "14%"},
                         Case{10, 10, 12, "100%", "120%"}, Case{3, 2, 2, "66%", "66%"}}) {
        Game::GameStats::GameStatsData data;
        data.killCount = 4;
        data.totalShotCount = c.shots;
        data.hitShotsCount = c.hitShots;
        data.headshotCount = c.headshots;
        Get<Game::GameStats::GameStatsDisplayer>("LevelEnd/Stats").Display(data);
        EXPECT_EQ(TextOf("LevelEnd/Stats/Kills"), "4");
        EXPECT_EQ(TextOf("LevelEnd/Stats/Accuracy"), c.accuracy) << c.hitShots << " of " << c.shots;
        EXPECT_EQ(TextOf("LevelEnd/Stats/Headshots"), c.headshotShare) << c.headshots << " of " << c.shots;
    }
}

// Goes through the singleton and the screen instead of calling Display: one shot with a hit out of
// two gives 50%.
TEST_F(GameStatsDisplayer, ShowingTheLevelEndPanelFillsItFromTheCurrentStatistics) {
    stats.Reset();
    for (int i = 0; i < 3; ++i)
        stats.AddKill();
    stats.AddShot();
    stats.AddShot();
    stats.AddShotWithHit();
    ui->ShowLevelEndScreen();
    EXPECT_EQ(TextOf("LevelEnd/Stats/Kills"), "3");
    EXPECT_EQ(TextOf("LevelEnd/Stats/Accuracy"), "50%");
}

TEST_F(GameStatsDisplayer, ListsTheHerosPerksInOrderWithTheirLevelsAsStars) {
    Core::Perk::PlayerPerkData first, second;
    first.SetName("Damage");
    first.SetMaxLevel(3);
    first.SetLevel(2);
    second.SetName("Health");
    second.SetMaxLevel(4);
    second.SetLevel(1);
    auto perks = std::make_shared<Core::Perk::PerkList>();
    // The perks are built on pointers to first and second, which therefore have to outlive the
    // displaying below.
    for (auto* data : {&first, &second}) {
        perks->push_back(std::make_shared<Core::Perk::PlayerPerk>(nullptr, data));
    }
    Game::GameStats::GameStatsData data;
    data.playerPerks = perks;
    auto& displayer = Get<Game::GameStats::GameStatsDisplayer>("LevelEnd/Stats");
    displayer.Display(data);
    displayer.Display(data);  // the icons of the first showing go at the end of the frame
    // Without this frame the icons of both showings would be counted, four instead of two.
    engine.Frame(0.0f);
    const auto& icons = Object("LevelEnd/Stats/Icons").transform().children();
    ASSERT_EQ(icons.size(), 2u);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const auto* stars = icons[i]->gameObject().GetComponent<Game::UiStarLevelIndicator>();
        ASSERT_NE(stars, nullptr);
        ASSERT_EQ(static_cast<int>(stars->Stars().size()), (*perks)[i]->MaxLevel());
        // A star counts as lit at full alpha. The first perk should light 2 of its 3 stars, the
        // second 1 of its 4.
        int lit = 0;
        for (const auto& star : stars->Stars())
            lit += star->color.a == 1.0f ? 1 : 0;
        EXPECT_EQ(lit, (*perks)[i]->Level());
    }
}

}  // namespace
