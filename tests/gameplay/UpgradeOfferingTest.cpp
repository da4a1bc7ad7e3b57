// The level-up choice: the game manager pauses, draws valid perk sets at the hero's next levels, hands
// them to the screens, and applies the player's pick through the factory of its kind before resuming.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/CoreTypes.h"
#include "Core/Perk/IPerkFactory.h"
#include "Core/Perk/PerkSet.h"
#include "Core/Perk/PerksHolder.h"
#include "Core/Perk/WeaponPerk.h"
#include "Game/UiRoot.h"
#include "Game/Weapon/MeleeWeaponData.h"
#include "Game/Weapon/WeaponController.h"
#include "Game/Weapon/WeaponFactory.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameTypes.h"
#include "gameplay/Player.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace {

using Core::Perk::IPerkData;
using Files = std::vector<std::pair<std::string, std::string>>;

// Every modifier except maxHealth is 0, so the effect of applying such a perk can be read from the
// change in the player's MaxHp().
std::string HealthLevelOf(int maxHealth) {
    return R"({"type": "PlayerPerkData", "upgradeParameters": {"damageMod": 0, "armor": 0, "maxHealth": )" +
           std::to_string(maxHealth) +
           R"(, "movementSpeed": 0, "regenerationHitDelay": 0, "regenerationPerSec": 0}})";
}
// Returns the asset path and its JSON text. The order of `levels` matters, because level 1 is the
// first path. An empty vector gives "perks": [], a set with nothing to offer.
std::pair<std::string, std::string> Set(const std::string& name, const std::vector<std::string>& levels) {
    std::string list;
    for (const auto& level : levels)
        list += (list.empty() ? "\"" : ", \"") + level + "\"";
    return {"perks/" + name, R"({"type": "PerkSet", "name": ")" + name + R"(", "perks": [)" + list + "]}"};
}

// A game manager, a hero with `anchors` weapon anchors, and the UI root.
std::string Scene(int anchors) {
    // Each anchor needs two entries that must agree: a child object of the player and a reference
    // to it by path. For two anchors the references are "#Player/A0" and "#Player/A1"; for none
    // both lists stay empty.
    std::string anchorList, anchorObjects;
    for (int i = 0; i < anchors; ++i) {
        anchorList += std::string(i ? ", " : "") + "\"#Player/A" + std::to_string(i) + "\"";
        anchorObjects += std::string(i ? ", " : "") + R"({"name": "A)" + std::to_string(i) +
                         R"(", "components": [{"type": "WeaponAnchor"}]})";
    }
    return R"({"type": "Scene", "objects": [
      {"name": "GameManager", "components": [{"type": "GameManager", "player": "#Player", "uiRoot": "#UI",
        "gameConfig": "configs/Game"}]},
      {"name": "Player", "components": [{"type": "Player", "config": "configs/Hero", "perksHolder": "#Player",
        "weaponAnchorTransforms": [)" +
           anchorList + R"(]}, {"type": "PerksHolder"}],
       "children": [)" +
           anchorObjects + R"(]},
      {"name": "UI", "components": [{"type": "UiRoot"}]}
    ]})";
}

// Sets: Health (2 levels), Speed (1), Gun (a projectile weapon), Blade (melee, 2 levels), Knife (melee, 1),
// Empty.
Files Content(const std::string& perkSets) {
    // The numbers here are what the tests count on: 10 XP reach the limit in the curve, and the
    // first Health level adds 10 to the maximum health. The set names are also the names the
    // offers show, not those of the single level assets.
    return {
        {"configs/Curve", R"({"type": "XPListConfig", "xpLimits": [10]})"},
        {"configs/Hero", R"({"type": "PlayerSettingsConfig", "maxXps": "configs/Curve"})"},
        {"configs/Game", R"({"type": "GameConfig", "perks": [)" + perkSets + "]}"},
        {"perks/Health1", HealthLevelOf(10)},
        {"perks/Health2", HealthLevelOf(15)},
        {"perks/Speed1", HealthLevelOf(1)},
        {"templates/Gun", R"({"type": "Template", "root": {"name": "Gun"}})"},
        {"weapons/Gun1", R"({"type": "ProjectileWeaponData", "weaponTemplate": "templates/Gun"})"},
        {"weapons/Blade1", R"({"type": "MeleeWeaponData"})"},
        {"weapons/Blade2", R"({"type": "MeleeWeaponData"})"},
        {"weapons/Knife1", R"({"type": "MeleeWeaponData"})"},
        Set("Health", {"perks/Health1", "perks/Health2"}),
        Set("Speed", {"perks/Speed1"}),
        Set("Gun", {"weapons/Gun1"}),
        Set("Blade", {"weapons/Blade1", "weapons/Blade2"}),
        Set("Knife", {"weapons/Knife1"}),
        Set("Empty", {}),
        {"scenes/Bare", Scene(0)},
        {"scenes/OneAnchor", Scene(1)},
        {"scenes/Test", Scene(2)},
    };
}

// Hands out one prepared perk, so a test can give the hero a weapon of any kind.
struct PreparedPerkFactory : Core::Perk::IPerkFactory {
    // Must be set before CreatePerk runs, which dereferences it without a check.
    std::shared_ptr<Core::Perk::IPerk> perk;
    // The upgrade carries plain pointers to the data and to this factory, so both have to outlive
    // its use.
    Core::Perk::PerkUpgrade CreatePerkUpgrade(IPerkData& data) override { return {data.Name(), &data, this}; }
    std::shared_ptr<Core::Perk::IPerk> CreatePerk(IPerkData& data) override {
        // The perk takes on the data before it is handed out, so the hero receives it already at
        // that data's level.
        perk->Upgrade(data);
        return perk;
    }
};

// Loads a scene through the real asset database and drives the hero and the UI root as the game
// would. A test usually calls Load, gives the hero perks with Hold or HoldWeapon, scripts the
// random draws, calls LevelUp and reads Offers. Load has to come first, since it sets the `ui` and
// `player` pointers that the other helpers use.
class UpgradeOfferingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        Game::RegisterGameTypes();
    }
    void TearDown() override {
        // The random script, the time scale and the console switch are static state shared by all
        // tests in the process. A level-up can leave the time scale at 0, which would freeze the
        // next test.
        platform::Random::ClearScript();
        platform::Time::SetTimeScale(1.0f);
        platform::Log::SetConsoleEnabled(true);
    }
    void Load(const std::string& perkSets, const std::string& scene = "scenes/Test") {
        // The texts are loaded once per test. A second call switches the scene and ignores its
        // `perkSets`, so a test that loads twice has to pass the same sets.
        if (!loaded) {
            ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(Content(perkSets)));
            loaded = true;
        }
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow(scene));
        engine.Frame(0.02f);  // start-up
        // Looked up again on each call, because the objects found in an earlier scene are not
        // those of the new one.
        ui = engine.scene().FindObjectOfType<Game::UiRoot>();
        player = engine.scene().FindObjectOfType<Player>();
        ASSERT_TRUE(ui && player);
    }
    Core::Perk::PerkSet& SetOf(const std::string& name) {
        return *platform::AssetDatabase::Current().Find<Core::Perk::PerkSet>("perks/" + name);
    }
    // Gives the hero a hero-parameter perk at `level`.
    void Hold(const std::string& set, int level) {
        // Levels count from 1 and are applied one after another, so Hold("Health", 2) passes
        // through Health1 and then Health2, as a hero who picked the set twice would.
        for (int l = 1; l <= level; ++l) {
            IPerkData& data = *SetOf(set).GetPerkByLevel(l);
            player->HandleUpgrade(player->playerPerkFactory->CreatePerkUpgrade(data));
        }
    }
    // Gives the hero the first level of a weapon set, through a prepared weapon.
    void HoldWeapon(const std::string& set) {
        IPerkData& data = *SetOf(set).GetPerkByLevel(1);
        // The weapon stands on an object of its own and does not come from the player's weapon
        // factories, so no anchor is needed for it.
        auto& weapon = engine.scene().CreateObject(set).AddComponent<Game::Weapon::WeaponController>();
        auto factory = std::make_unique<PreparedPerkFactory>();
        factory->perk = std::make_shared<Core::Perk::WeaponPerk>(&weapon);
        player->HandleUpgrade(factory->CreatePerkUpgrade(data));
        // Kept until the test ends, because the upgrade passed on above points to this factory.
        // Moving the unique_ptr does not change the factory's address.
        factories.push_back(std::move(factory));
    }
    // Names and levels of the current offers: "Health 2".
    std::vector<std::string> Offers() const {
        std::vector<std::string> offers;
        for (const IPerkData* offer : ui->offeredUpgrades())
            offers.push_back(offer->Name() + " " + std::to_string(offer->Level()));
        return offers;
    }
    // Exactly the one limit in configs/Curve, so a single call raises the level once.
    void LevelUp() { player->AddXp(10.0f); }

    platform::Engine engine;
    platform::CaptureLogSink log;
    Game::UiRoot* ui = nullptr;
    Player* player = nullptr;
    std::vector<std::unique_ptr<PreparedPerkFactory>> factories;
    bool loaded = false;
};

// A scripted draw v starts the search at index v times the number of sets, rounded down. With
// these five, 0.9 gives 4.5 and so starts at index 4, the empty set.
const char* kFiveSets = R"("perks/Health", "perks/Speed", "perks/Gun", "perks/Blade", "perks/Empty")";

}  // namespace

TEST_F(UpgradeOfferingTest, ALevelUpPausesAndShowsDistinctValidSetsAtTheHerosNextLevel) {
    Load(kFiveSets);
    Hold("Health", 1);
    // Draws start at Health (0), Health again (0: taken, so Speed) and Empty (4: empty, wraps to Health:
    // taken, Speed: taken, then Gun).
    platform::Random::Script({0.0f, 0.0f, 0.9f});
    LevelUp();
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui->IsUpgradePanelShown());
    EXPECT_EQ(Offers(), (std::vector<std::string>{"Health 2", "Speed 1", "Gun 1"}));
}

TEST_F(UpgradeOfferingTest, WithNoMoreSetsThanOffersEverySetIsOfferedInOrderEvenAtItsMaximum) {
    Load(R"("perks/Speed", "perks/Health")");
    Hold("Speed", 1);  // Speed has one level: already at its maximum
    // No draws are scripted, since two sets cannot fill three offers without repeating. The sets
    // are taken in order and start over: index 0, 1, then 0 again.
    LevelUp();
    EXPECT_EQ(Offers(), (std::vector<std::string>{"Speed 1", "Health 1", "Speed 1"}));
}

TEST_F(UpgradeOfferingTest, WhenTooFewSetsAreValidTheSearchSaysSoAndOffersFewer) {
    Load(R"("perks/Health", "perks/Speed", "perks/Empty", "perks/Blade")");
    Hold("Speed", 1);
    // The first search takes Health. The second passes Health (taken), Speed (at its maximum) and
    // Empty, and takes Blade. The third finds all four refused, logs the error and adds no offer.
    platform::Random::Script({0.0f, 0.0f, 0.0f});
    LevelUp();
    EXPECT_EQ(Offers(), (std::vector<std::string>{"Health 1", "Blade 1"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to find perk"));
    EXPECT_TRUE(ui->IsUpgradePanelShown());
}

TEST_F(UpgradeOfferingTest, ANewProjectileWeaponIsOfferedOnlyWhileAnAnchorIsFree) {
    // Both rounds use one engine and one set of texts, so the number of anchors is the only
    // difference in content between them.
    for (const int anchors : {0, 1}) {
        Load(R"("perks/Gun", "perks/Health", "perks/Speed", "perks/Blade")",
             anchors ? "scenes/OneAnchor" : "scenes/Bare");
        // Each search starts at Gun. With no anchor it is refused every time and the three sets
        // after it are offered; with one anchor it is taken first, and Blade is no longer reached.
        platform::Random::Script({0.0f, 0.0f, 0.0f});
        LevelUp();
        const std::vector<std::string> withGun{"Gun 1", "Health 1", "Speed 1"};
        const std::vector<std::string> withoutGun{"Health 1", "Speed 1", "Blade 1"};
        EXPECT_EQ(Offers(), anchors ? withGun : withoutGun) << anchors << " anchors";
    }
}

TEST_F(UpgradeOfferingTest, ASecondMeleeWeaponIsNotOfferedBeyondTheLimitButTheHeldOneIs) {
    Load(R"("perks/Blade", "perks/Knife", "perks/Health", "perks/Speed")");
    HoldWeapon("Blade");
    // The other two draws start at Blade. The first of them offers its level 2, as a held weapon
    // may still grow. The last passes Blade (taken), Knife (refused) and Health (taken), and ends
    // at Speed.
    platform::Random::Script({0.25f, 0.0f, 0.0f});  // Knife first: refused, Health instead
    LevelUp();
    EXPECT_EQ(Offers(), (std::vector<std::string>{"Health 1", "Blade 2", "Speed 1"}));
}

TEST_F(UpgradeOfferingTest, AChoiceIsAppliedThroughItsFactoryAndThePlayResumesWithTheFixedStep) {
    Load(R"("perks/Health", "perks/Speed", "perks/Gun", "perks/Blade")");
    // Differs from the 0.02 expected at the end, so the last check proves that resuming sets the
    // step and does not merely leave it alone.
    platform::Time::SetFixedDeltaTime(0.05f);
    platform::Random::Script({0.0f, 0.0f, 0.0f});
    LevelUp();
    ASSERT_EQ(Offers(), (std::vector<std::string>{"Health 1", "Speed 1", "Gun 1"}));
    const float time = platform::Time::time();
    // One second of frames passes, but at time scale 0 none of it reaches the game time.
    for (int i = 0; i < 10; ++i)
        engine.Frame(0.1f);
    EXPECT_EQ(platform::Time::time(), time);  // the choice waits in a paused game
    const float maxHp = player->MaxHp();
    ASSERT_TRUE(ui->ChooseUpgrade(0));
    EXPECT_EQ(player->MaxHp(), maxHp + 10.0f);
    EXPECT_EQ(player->perksHolder->GetLevelByName("Health"), 1);
    EXPECT_FALSE(ui->IsUpgradePanelShown());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(platform::Time::fixedDeltaTime(), 0.02f);

    // The panel is already closed here, yet it still counts the three upgrades it last showed when
    // it rejects the index.
    EXPECT_FALSE(ui->ChooseUpgrade(5));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "[UpgradePanel] Clicked button with id 5, but there is only 3 upgrades!"));
}

TEST_F(UpgradeOfferingTest, WithNothingLeftToOfferTheLevelUpDoesNotStopThePlay) {
    Load(R"("perks/Speed", "perks/Empty", "perks/Health", "perks/Knife")", "scenes/Bare");
    Hold("Speed", 1);
    Hold("Health", 2);
    HoldWeapon("Knife");  // a weapon set of one level: at its maximum
    // No script is needed: all four sets are refused, so the result is the same wherever a search
    // starts. With no offers the game is not paused.
    LevelUp();
    EXPECT_TRUE(Offers().empty());
    EXPECT_FALSE(ui->IsUpgradePanelShown());
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(UpgradeOfferingTest, AWeaponChoiceIsMadeByTheFactoryOfItsKind) {
    Load(R"("perks/Health", "perks/Speed", "perks/Gun", "perks/Blade")");
    platform::Random::Script({0.5f, 0.75f, 0.0f});  // Gun, Blade, Health
    LevelUp();
    ASSERT_EQ(Offers(), (std::vector<std::string>{"Gun 1", "Blade 1", "Health 1"}));
    ASSERT_TRUE(ui->ChooseUpgrade(0));
    // The last two draws both start at Health: the first takes it, the second finds it taken and
    // moves on to Speed.
    platform::Random::Script(
        {0.75f, 0.0f, 0.0f});  // Blade, Health, Speed: the Gun of one level is at its maximum
    LevelUp();
    ASSERT_EQ(Offers(), (std::vector<std::string>{"Blade 1", "Health 1", "Speed 1"}));
    ASSERT_TRUE(ui->ChooseUpgrade(0));
    // What each weapon should look like once chosen: the factory that made it and the object it
    // hangs from. The gun takes the second of the two anchors, while the blade sits directly on
    // the player.
    struct Case {
        const char* weapon;
        Game::Weapon::WeaponFactory* factory;
        const char* parent;
    };
    for (const Case c : {Case{"Gun", player->projectileFactory.get(), "A1"},
                         Case{"Blade", player->meleeFactory.get(), "Player"}}) {
        const Game::Weapon::WeaponController* found = nullptr;
        for (auto* weapon : engine.scene().FindObjectsOfType<Game::Weapon::WeaponController>()) {
            // The data carries the name of its set, so "Gun" matches weapons/Gun1. Controllers
            // without data are skipped.
            if (weapon->weaponData && weapon->weaponData->Name() == c.weapon) found = weapon;
        }
        ASSERT_NE(found, nullptr) << c.weapon;
        EXPECT_EQ(found->chargeFactory, c.factory) << c.weapon;
        EXPECT_EQ(found->transform().parent()->gameObject().name(), c.parent) << c.weapon;
    }
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}
