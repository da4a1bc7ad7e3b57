/*
 * Checks how a perk set passes its shared facts on to the levels it lists. Text assets go into the
 * current asset database, sets and levels are found there by path, and the first GetPerkByLevel
 * call makes a set write its name, title, level numbers and level count into its levels. Each test
 * has an engine and the registered hero types in place before it loads any text. Many checks
 * compare addresses, because a set must return the very asset that the database holds, not a copy.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "Core/Perk/PerkSet.h"
#include "Core/Perk/PlayerPerkData.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "gameplay/HeroTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

using Core::Perk::PerkSet;
using Core::Perk::PlayerPerkData;

namespace {

// Health has a title and three levels, while Own and Bare have no title, so their levels show
// where a title comes from in that case. Of the Health levels only the first carries values, which
// lets a test tell loaded values from defaults.
const std::vector<std::pair<std::string, std::string>> kHealthSet = {
    {"perks/Health1", R"({"type": "PlayerPerkData", "description": "More health", "icon": "heart",
                         "upgradeParameters": {"damageMod": 0, "armor": 0, "maxHealth": 10, "movementSpeed": 0,
                                               "regenerationHitDelay": 0, "regenerationPerSec": 0}})"},
    {"perks/Health2", R"({"type": "PlayerPerkData"})"},
    {"perks/Health3", R"({"type": "PlayerPerkData"})"},
    {"perks/Health", R"({"type": "PerkSet", "name": "Health", "title": "生命",
                        "perks": ["perks/Health1", "perks/Health2", "perks/Health3"]})"},
    {"perks/Empty", R"({"type": "PerkSet", "name": "Nothing"})"},
    {"perks/Own1", R"({"type": "PlayerPerkData", "title": "自带标题"})"},
    {"perks/Own", R"({"type": "PerkSet", "name": "Own", "perks": ["perks/Own1"]})"},
    {"perks/Bare1", R"({"type": "PlayerPerkData"})"},
    {"perks/Bare", R"({"type": "PerkSet", "name": "Bare", "perks": ["perks/Bare1"]})"},
};

class PerkSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::RegisterHeroTypes();
        platform::Log::SetConsoleEnabled(false);
        ASSERT_TRUE(db().LoadTexts(kHealthSet));
    }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }
    platform::AssetDatabase& db() { return platform::AssetDatabase::Current(); }
    // Counts from 1 like the asset paths, so Level(2) is perks/Health2. The found asset is
    // dereferenced here, so n must be 1 to 3 and the texts must be loaded.
    PlayerPerkData& Level(int n) { return *db().Find<PlayerPerkData>("perks/Health" + std::to_string(n)); }

    platform::Engine engine;
};

}  // namespace

TEST_F(PerkSetTest, LevelsAreUninitialisedUntilTheSetIsFirstUsed) {
    auto* set = db().Find<PerkSet>("perks/Health");
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(set->PerksInited());
    // Finding the set does not initialise it, so its levels still hold only what their own text
    // gave them.
    EXPECT_EQ(Level(2).Name(), "");
    EXPECT_EQ(Level(2).Level(), 0);
    EXPECT_EQ(Level(2).MaxLevel(), 0);
}

TEST_F(PerkSetTest, FirstUseGivesEveryLevelTheSetsNameItsNumberAndTheCount) {
    auto* set = db().Find<PerkSet>("perks/Health");
    // A request for level 1 initialises the whole set, which is why the loop below can check
    // levels 2 and 3 without asking for them.
    EXPECT_EQ(set->GetPerkByLevel(1), &Level(1));
    EXPECT_TRUE(set->PerksInited());
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Level(n).Name(), "Health");
        EXPECT_EQ(Level(n).Title(), "生命") << "the card's words, while the name stays the id";
        EXPECT_EQ(Level(n).Level(), n);
        EXPECT_EQ(Level(n).MaxLevel(), 3);
    }
    EXPECT_EQ(Level(1).Description(), "More health");
    EXPECT_EQ(Level(1).Icon(), "heart");
    EXPECT_EQ(Level(1).UpgradeParameters().maxHealth, 10.0f);
    EXPECT_EQ(Level(2).UpgradeParameters().maxHealth, 100.0f);  // a new asset holds the record defaults
}

TEST_F(PerkSetTest, ALevelKeepsItsOwnTitleUnderASetWithoutOneAndFallsBackToTheName) {
    // Own1 has a title and its set has none, so the title stays. Bare1 and its set both lack one,
    // so the set's name fills the gap.
    EXPECT_EQ(db().Find<PerkSet>("perks/Own")->GetPerkByLevel(1)->Title(), "自带标题");
    EXPECT_EQ(db().Find<PerkSet>("perks/Bare")->GetPerkByLevel(1)->Title(), "Bare");
}

TEST_F(PerkSetTest, GetPerkByLevelClampsToTheLastLevel) {
    auto* set = db().Find<PerkSet>("perks/Health");
    EXPECT_EQ(set->GetPerkByLevel(2), &Level(2));
    EXPECT_EQ(set->GetPerkByLevel(3), &Level(3));
    // With three levels, a request for 5 is cut down to 3.
    EXPECT_EQ(set->GetPerkByLevel(5), &Level(3));
    EXPECT_EQ(set->GetPerkByLevel(0), &Level(1));  // below 1: the first
}

TEST_F(PerkSetTest, AnEmptySetIsEmptyAndHasNoLevels) {
    auto* set = db().Find<PerkSet>("perks/Empty");
    EXPECT_TRUE(set->IsEmpty());
    EXPECT_EQ(set->GetPerkByLevel(1), nullptr);
    // There is no first level to take the kind from, so the type of void means none.
    EXPECT_EQ(set->PerksType(), std::type_index(typeid(void)));
    EXPECT_FALSE(db().Find<PerkSet>("perks/Health")->IsEmpty());
}

TEST_F(PerkSetTest, PerksTypeIsTheKindOfTheFirstLevel) {
    EXPECT_EQ(db().Find<PerkSet>("perks/Health")->PerksType(), std::type_index(typeid(PlayerPerkData)));
    ASSERT_TRUE(db().LoadTexts(
        {{"weapons/Gun1", R"({"type": "ProjectileWeaponData"})"},
         {"weapons/Gun", R"({"type": "PerkSet", "name": "Gun", "perks": ["weapons/Gun1"]})"}}));
    EXPECT_EQ(db().Find<PerkSet>("weapons/Gun")->PerksType(),
              std::type_index(typeid(Game::Weapon::ProjectileWeaponData)));
}

TEST(PerkSetReload, AReloadedSetStartsUninitialisedAndInitialisesAgainOnTheNextRequest) {
    Game::RegisterHeroTypes();
    {
        platform::Engine engine;
        auto& db = platform::AssetDatabase::Current();
        ASSERT_TRUE(db.LoadTexts(kHealthSet));
        auto* set = db.Find<PerkSet>("perks/Health");
        set->GetPerkByLevel(1);
        ASSERT_TRUE(set->PerksInited());
    }
    platform::Engine engine;  // the content is loaded afresh
    auto& db = platform::AssetDatabase::Current();
    ASSERT_TRUE(db.LoadTexts(kHealthSet));
    auto* set = db.Find<PerkSet>("perks/Health");
    EXPECT_FALSE(set->PerksInited());
    EXPECT_EQ(db.Find<PlayerPerkData>("perks/Health3")->Level(), 0);
    set->GetPerkByLevel(1);
    EXPECT_TRUE(set->PerksInited());
    EXPECT_EQ(db.Find<PlayerPerkData>("perks/Health3")->Level(), 3);
}

TEST_F(PerkSetTest, InitPerksCanBeRunAgainAfterTheLevelsWereChanged) {
    auto* set = db().Find<PerkSet>("perks/Health");
    set->GetPerkByLevel(1);
    Level(2).SetName("Changed");
    set->GetPerkByLevel(1);  // already initialised: nothing changes
    EXPECT_EQ(Level(2).Name(), "Changed");
    // A direct call writes the levels again even though the set is already initialised, so the
    // changed name turns back into Health.
    set->InitPerks();
    EXPECT_EQ(Level(2).Name(), "Health");
}
