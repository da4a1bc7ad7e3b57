// The level-up panel: cards made from the template as needed and reused, their texts, stars and
// backgrounds, and the tap that reports the offer.

#include <gtest/gtest.h>

#include "Core/Perk/PlayerPerkData.h"
#include "Game/UpgradePanel.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "ScreensTestKit.h"
#include "platform/ui/Button.h"

namespace {

using screens_test::ScreensTest;

// Offers are plain members of the fixture, so tests can change a level between two fillings and
// compare the reported offers by address.
class UpgradePanel : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Both hero perks stand at level 2 of 5, which is where the card test's text "2" and its
        // two lit stars out of five come from.
        for (auto* perk : {&damage, &health}) {
            perk->SetLevel(2);
            perk->SetMaxLevel(5);
        }
        damage.SetName("Damage");
        health.SetName("Health");
        gun.SetName("Gun");
        gun.SetLevel(1);
        gun.SetMaxLevel(3);
        panel = &Get<Game::UpgradePanel>("Upgrades");
        // Keeps every report in order, so a test can tell a single report from a repeated one and
        // from none.
        ui->UpgradeSelected += [this](Core::Perk::IPerkData& chosen) { selected.push_back(&chosen); };
    }
    // Hands out bare pointers to cards the panel owns; comparing them across fillings shows
    // whether a card was reused or made anew.
    std::vector<Game::UiPerkUpgradeButton*> Cards() const {
        std::vector<Game::UiPerkUpgradeButton*> cards;
        for (const auto& card : panel->Buttons())
            cards.push_back(card.get());
        return cards;
    }
    // Counts shown cards apart from existing ones, because the panel hides its surplus cards and
    // keeps them.
    int ShownCards() const {
        int shown = 0;
        for (auto* card : Cards())
            shown += card->IsShown() ? 1 : 0;
        return shown;
    }
    // The named child must exist and carry a Text, since neither lookup is checked here.
    std::string Child(Game::UiPerkUpgradeButton* card, const char* name) const {
        return card->transform().Find(name)->gameObject().GetComponent<platform::Text>()->text;
    }
    bool ChildShown(Game::UiPerkUpgradeButton* card, const char* name) const {
        return card->transform().Find(name)->gameObject().activeSelf();
    }

    Core::Perk::PlayerPerkData damage, health;
    Game::Weapon::ProjectileWeaponData gun;
    Game::UpgradePanel* panel = nullptr;
    std::vector<Core::Perk::IPerkData*> selected;
};

// The panel's cards only grow in number: offers going 2, 3, 1, 0 leave 2, 3, 3, 3 cards, of which
// 2, 3, 1, 0 are shown.
TEST_F(UpgradePanel, MakesCardsOnlyWhenThereAreMoreOffersThanBeforeAndHidesTheRest) {
    ui->SetupUpgrades({&damage, &health});
    EXPECT_EQ(Cards().size(), 2u);
    const auto firstTwo = Cards();
    ui->SetupUpgrades({&damage, &health, &gun});
    ASSERT_EQ(Cards().size(), 3u);
    // The third offer adds a card behind the first two, which must stay the same objects in the
    // same places.
    EXPECT_EQ(Cards()[0], firstTwo[0]);
    EXPECT_EQ(Cards()[1], firstTwo[1]);
    EXPECT_EQ(ShownCards(), 3);
    ui->SetupUpgrades({&gun});
    EXPECT_EQ(Cards().size(), 3u);
    EXPECT_EQ(ShownCards(), 1);
    // The first card held Damage before, so its title shows that a reused card is filled again.
    EXPECT_EQ(Cards()[0]->Title(), "Gun");
    ui->SetupUpgrades({});
    EXPECT_EQ(ShownCards(), 0);
}

TEST_F(UpgradePanel, ACardShowsNameDescriptionLevelAndLitStars) {
    ui->SetupUpgrades({&damage});
    ui->ShowUpgradePanel();
    // A frame of zero length lets the scene run its updates without moving any timer on.
    engine.Frame(0.0f);
    Game::UiPerkUpgradeButton* card = Cards()[0];
    EXPECT_EQ(card->Title(), "Damage");
    EXPECT_EQ(card->Level(), "2");
    const auto& stars =
        card->transform().Find("Stars")->gameObject().GetComponent<Game::UiStarLevelIndicator>()->Stars();
    ASSERT_EQ(stars.size(), 5u);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Stars below the level are lit, here indices 0 and 1 of five; the rest are a faint white.
        const platform::Color expected =
            i < 2 ? platform::Color{1, 0.8f, 0.2f, 1} : platform::Color{1, 1, 1, 0.23f};
        EXPECT_EQ(stars[i]->color, expected) << "star " << i;
    }
    // The row holds one child per star and nothing else, so the star's template is not among them.
    EXPECT_EQ(card->transform().Find("Stars")->children().size(), 5u);
}

// Skips hidden children as well as those due to be destroyed, which may still be in the parent's
// list; what remains is what the player sees.
int ShownChildren(const platform::Transform& parent) {
    int shown = 0;
    for (const platform::Transform* child : parent.children())
        shown += child->gameObject().activeSelf() && !child->gameObject().isDestroyRequested() ? 1 : 0;
    return shown;
}

// Refilling the same card from five stars to a maximum of 0 must leave nothing visible and an
// empty Stars list, even though hidden star objects may remain in the row.
TEST_F(UpgradePanel, RefillingReplacesTheStarsAndAMaxLevelOfZeroShowsNone) {
    ui->SetupUpgrades({&damage});
    engine.Frame(0.0f);
    damage.SetMaxLevel(0);
    ui->SetupUpgrades({&damage});
    engine.Frame(0.0f);
    Game::UiPerkUpgradeButton* card = Cards()[0];
    EXPECT_EQ(ShownChildren(*card->transform().Find("Stars")), 0);
    EXPECT_TRUE(card->transform().Find("Stars")->gameObject().GetComponent<Game::UiStarLevelIndicator>()->Stars().empty());
}

// Level-ups refill the cards all game long: a row of stars keeps the stars it made, and one shown again
// after a shorter row starts as a fresh copy of the star, in the row's order, with nothing made anew.
TEST_F(UpgradePanel, ALongerRowAfterAShorterOneShowsTheKeptStarsAsFreshOnes) {
    ui->SetupUpgrades({&damage});  // 5 stars, 2 lit
    engine.Frame(0.0f);
    Game::UiPerkUpgradeButton* card = Cards()[0];
    platform::Transform& row = *card->transform().Find("Stars");
    auto& indicator = *row.gameObject().GetComponent<Game::UiStarLevelIndicator>();
    // The longest row so far becomes the reference: its five transforms must serve every later row
    // of up to five stars.
    const std::vector<platform::Transform*> firstRow = row.children();
    ASSERT_EQ(firstRow.size(), 5u);
    // The scene's count of created objects catches a star that is made anew even if another one
    // was removed for it.
    const std::uint64_t made = engine.scene().objectsCreated();
    struct Case {
        int maxLevel, level;
    };
    // The rows shrink and grow in turn, with levels from none lit to all lit, so a star coming
    // back with its old colour would show. In the third case, for example, one star is shown and
    // four kept ones are hidden.
    for (const Case c : {Case{3, 3}, Case{5, 0}, Case{1, 1}, Case{5, 4}}) {
        damage.SetMaxLevel(c.maxLevel);
        damage.SetLevel(c.level);
        ui->SetupUpgrades({&damage});
        engine.Frame(0.0f);
        EXPECT_EQ(row.children(), firstRow) << "max " << c.maxLevel << ": the same stars, in the same order";
        EXPECT_EQ(ShownChildren(row), c.maxLevel);
        // Stars lists only the shown ones, unlike the row's children, which stay at five
        // throughout.
        ASSERT_EQ(indicator.Stars().size(), static_cast<std::size_t>(c.maxLevel));
        for (std::size_t i = 0; i < indicator.Stars().size(); ++i) {
            EXPECT_EQ(&indicator.Stars()[i]->transform(), firstRow[i]);
            const platform::Color expected = static_cast<int>(i) < c.level ? platform::Color{1, 0.8f, 0.2f, 1}
                                                                            : platform::Color{1, 1, 1, 0.23f};
            EXPECT_EQ(indicator.Stars()[i]->color, expected) << "max " << c.maxLevel << ", star " << i;
        }
    }
    EXPECT_EQ(engine.scene().objectsCreated(), made);
    // Set up without a level, a star shown again has the template's colour, as a fresh copy.
    indicator.Setup(2);
    indicator.Setup(4);
    const platform::Color fresh = indicator.Stars()[3]->color;
    // A maximum of six is one more than the row has ever held, so here a sixth star has to be
    // made. The level is still 4 from the last case.
    damage.SetMaxLevel(6);
    ui->SetupUpgrades({&damage});
    indicator.Setup(6);
    EXPECT_EQ(indicator.Stars()[5]->color, fresh) << "the made one";
    // Paints a star that stays in the row, to show that Setup resets stars still on display and
    // not only returning ones.
    indicator.Stars()[2]->color = {0, 0, 0, 1};
    indicator.Setup(3);
    EXPECT_EQ(indicator.Stars()[2]->color, fresh) << "a kept one";
}

// The weapon comes first here and the bonus second, so the background must follow the kind of
// offer and not the card's place.
TEST_F(UpgradePanel, TheBackgroundTellsWeaponsFromHeroBonuses) {
    ui->SetupUpgrades({&gun, &damage});
    EXPECT_TRUE(ChildShown(Cards()[0], "Weapon"));
    EXPECT_FALSE(ChildShown(Cards()[0], "Passive"));
    EXPECT_FALSE(ChildShown(Cards()[1], "Weapon"));
    EXPECT_TRUE(ChildShown(Cards()[1], "Passive"));
}

TEST_F(UpgradePanel, ATapReportsItsOfferOnceAndClosesThePanel) {
    ui->SetupUpgrades({&damage, &gun});
    ui->ShowUpgradePanel();
    engine.Frame(0.0f);
    ASSERT_TRUE(ui->IsUpgradePanelShown());
    // Taps the second card, so the report has to be the offer at that card's index: gun, not
    // damage.
    Cards()[1]->GetComponent<platform::Button>()->Click();
    EXPECT_EQ(selected, (std::vector<Core::Perk::IPerkData*>{&gun}));
    EXPECT_FALSE(ui->IsUpgradePanelShown());
    EXPECT_FALSE(Shown("Upgrades"));
}

// A card's id is its index into the current offers. With one offer left only id 0 is valid; id 1
// must report nothing, return false and leave the panel open for another choice.
TEST_F(UpgradePanel, ACardWithoutAnOfferIsLoggedAndThePanelStaysOpen) {
    ui->SetupUpgrades({&damage, &gun});
    ui->ShowUpgradePanel();
    // Shrinks the offers while the panel is open, leaving the second card without one.
    ui->SetupUpgrades({&damage});
    EXPECT_FALSE(ui->ChooseUpgrade(1));
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(ui->IsUpgradePanelShown());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "[UpgradePanel] Clicked button with id 1, but there is only 1 upgrades!"));
}

}  // namespace
