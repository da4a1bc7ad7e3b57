// The UI root's operations on the panels it holds, the titles' timers and the relayed choices.

#include <gtest/gtest.h>

#include "Core/UIBase.h"
#include "Game/UI/UiPopupTitle.h"
#include "ScreensTestKit.h"
#include "gameplay/UiLevelEndPanel.h"
#include "platform/ui/Button.h"

namespace {

using platform::Time;
using screens_test::ScreensTest;

using UiRoot = ScreensTest;
using UIBase = ScreensTest;
using UiPopupTitle = ScreensTest;
using UiLevelEndPanel = ScreensTest;

// The panel starts hidden, so the first Hide changes nothing and stays silent. Of each later pair
// of equal calls only the first counts, leaving one event per real change.
TEST_F(UIBase, ShowAndHideRaiseTheirEventsOnlyWhenTheStateChanges) {
    auto& panel = Get<Core::UIBase>("Dead");
    int showed = 0, hided = 0;
    panel.Showed += [&] { ++showed; };
    panel.Hided += [&] { ++hided; };
    panel.Hide();
    EXPECT_EQ(hided, 0);
    panel.Show();
    panel.Show();
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(showed, 1);
    panel.Hide();
    panel.Hide();
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(hided, 1);
}

// A shown panel under a switched-off parent still answers shown, so IsShown does not tell whether
// the player can see it.
TEST_F(UIBase, IsShownFollowsTheElementsOwnFlagWhateverItsParents) {
    auto& panel = Get<Core::UIBase>("Dead");
    panel.Show();
    Object("").SetActive(false);
    EXPECT_TRUE(panel.IsShown());
}

TEST_F(UiPopupTitle, LevelTitleShowsTheCumulativeLevelForThreeSecondsOfGameTime) {
    ui->ShowLevelTitle(7);
    EXPECT_EQ(TextOf("LevelTitle"), "关卡 7");
    EXPECT_TRUE(Shown("LevelTitle"));
    Frames(11);  // 2.75 s
    EXPECT_TRUE(Shown("LevelTitle"));
    // The twelfth frame of 0.25 s brings game time to exactly 3 s, the moment the title goes.
    Frames(1);
    EXPECT_FALSE(Shown("LevelTitle"));
}

// Callers pass the wave's index from zero, and the title adds one: index 0 reads as wave 1.
TEST_F(UiPopupTitle, WaveTitleCountsWavesFromOne) {
    ui->ShowWaveTitle(0);
    EXPECT_EQ(TextOf("WaveTitle"), "波数 1");
    EXPECT_TRUE(Shown("WaveTitle"));
}

// Only 4 + 7 + 1 frames count, 3 s in all; the 40 paused frames, 10 s of real time, use up none of
// the title's time.
TEST_F(UiPopupTitle, TheTimerStandsStillWhileTheGameIsPaused) {
    ui->ShowLevelTitle(1);
    Frames(4);  // 1 s
    Time::SetTimeScale(0.0f);
    Frames(40);
    EXPECT_TRUE(Shown("LevelTitle"));
    Time::SetTimeScale(1.0f);
    Frames(7);
    EXPECT_TRUE(Shown("LevelTitle"));
    Frames(1);
    EXPECT_FALSE(Shown("LevelTitle"));
}

// Showing a title again neither cancels nor extends the running timer. The second title is hidden
// after 1 s, when the first one's 3 s are over, while its text stays set.
TEST_F(UiPopupTitle, AnEarlierTimerStillHidesTheTitleAtItsOwnTime) {
    ui->ShowWaveTitle(0);
    Frames(8);  // 2 s
    ui->ShowWaveTitle(1);
    Frames(4);  // the first timer ends at 3 s
    EXPECT_FALSE(Shown("WaveTitle"));
    EXPECT_EQ(TextOf("WaveTitle"), "波数 2");
}

TEST_F(UiRoot, ShowsAndHidesTheBossBarAndSetsItsFill) {
    ui->ShowBossHp();
    ui->SetBossHp(0.25f);
    EXPECT_TRUE(Shown("BossBar"));
    EXPECT_EQ(Get<platform::Image>("BossBar/Fill").fillAmount(), 0.25f);
    ui->HideBossHp();
    EXPECT_FALSE(Shown("BossBar"));
}

TEST_F(UiRoot, ShowsTheDeathScreen) {
    ui->ShowDeadScreen();
    EXPECT_TRUE(Shown("Dead"));
}

TEST_F(UiRoot, SplashDamageStartsTheFlashAtTheCurrentRealTime) {
    Frames(3);
    // A frame at time scale 0 advances real time but not game time, so the two clocks differ and
    // the check can tell which one the flash uses.
    Time::SetTimeScale(0.0f);
    Frames(1);
    ui->SplashDamage();
    EXPECT_EQ(Get<Game::SplashScreenController>("Splash").startTime, Time::unscaledTime());
    Time::SetTimeScale(1.0f);
}

TEST_F(UiLevelEndPanel, ContinueHidesThePanelBeforeResumedIsRaised) {
    ui->ShowLevelEndScreen();
    ASSERT_TRUE(Shown("LevelEnd"));
    // Holds one entry per raise, so comparing with a single false proves both that Resumed came
    // once and that the panel was already hidden by then.
    std::vector<bool> shownWhenResumed;
    ui->Resumed += [&] { shownWhenResumed.push_back(Shown("LevelEnd")); };
    Get<platform::Button>("LevelEnd/Continue").Click();
    EXPECT_EQ(shownWhenResumed, (std::vector<bool>{false}));
}

}  // namespace
