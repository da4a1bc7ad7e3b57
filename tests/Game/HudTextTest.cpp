// The hero's health and experience texts.

#include <gtest/gtest.h>

#include "Game/HpDisplayer.h"
#include "Game/XPDisplayer.h"
#include "ScreensTestKit.h"
#include "gameplay/Player.h"

namespace {

using screens_test::ScreensTest;

using HpDisplayer = ScreensTest;
using XPDisplayer = ScreensTest;

TEST_F(HpDisplayer, ShowsWholeNumbersRoundedHalfAwayFromZero) {
    struct Case {
        float hp, maxHp;
        const char* shown;
    };
    for (const Case c :
         {Case{0.4f, 200.0f, "0/200"}, Case{99.6f, 200.0f, "100/200"}, Case{2.5f, 10.0f, "3/10"},
          Case{-0.4f, 0.0f, "0/0"}, Case{150.0f, 150.5f, "150/151"}}) {
        Get<Game::HpDisplayer>("Hp").DisplayHp(c.hp, c.maxHp);
        EXPECT_EQ(TextOf("Hp"), c.shown) << c.hp << " of " << c.maxHp;
    }
}

// Exponents begin at 1e7 above and at 1e-5 below, while 1000000 and 0.0001 are still written out.
TEST_F(XPDisplayer, ShowsBothNumbersInTheirShortestForm) {
    struct Case {
        float xp, maxXp;
        const char* shown;
    };
    for (const Case c :
         {Case{25.0f, 30.0f, "25/30"}, Case{2.5f, 10.0f, "2.5/10"}, Case{0.1f, 1e10f, "0.1/1E+10"},
          Case{0.0001f, 1e-5f, "0.0001/1E-05"}, Case{1000000.0f, 1e7f, "1000000/1E+07"},
          Case{-3.25f, 123456.7f, "-3.25/123456.7"}}) {
        Get<Game::XPDisplayer>("Xp").DisplayXp(c.xp, c.maxXp);
        EXPECT_EQ(TextOf("Xp"), c.shown) << c.xp << " of " << c.maxXp;
    }
}

TEST_F(HpDisplayer, TheUiRootRewritesBothTextsFromTheHero) {
    auto& object = engine.scene().CreateObject("Hero");
    Player& hero = object.AddComponent<Player>();
    engine.Frame(0.0f);
    hero.TakeDamage(hero.MaxHp() * 0.25f);
    ui->DisplayPlayerData(hero);
    // The casts cut off a fraction while the display rounds, so both agree as long as the fraction
    // is below one half.
    EXPECT_EQ(TextOf("Hp"), std::to_string(static_cast<int>(hero.MaxHp() * 0.75f)) + "/" +
                                std::to_string(static_cast<int>(hero.MaxHp())));
    // The number is the largest finite float, used as an experience goal that is out of reach.
    EXPECT_EQ(TextOf("Xp"), "0/3.4028235E+38");  // a hero without an experience curve never levels up
}

}  // namespace
