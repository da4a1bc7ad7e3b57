/*
 * Checks how hero configuration assets load from JSON text: a settings asset and a hero
 * description are written inline, loaded through the fixture's asset database and read back
 * through their getters. The cases cover assets that give only their type, authored values with a
 * reference to another asset and a nested parameter object, and a field of the wrong type. A test
 * has to load first, since the lookups by path go to the database that the load fills.
 */
#include <gtest/gtest.h>

#include "Configs/HeroConfig.h"
#include "Configs/PlayerSettingsConfig.h"
#include "gameplay/HeroTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentTestKit.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

using Configs::HeroConfig;
using Configs::PlayerSettingsConfig;
using Configs::XPListConfig;

namespace {

class HeroConfigAssets : public assets_test::ContentTest {
protected:
    // The hero types have to be registered before a test loads anything, because the JSON picks
    // its class by the name in "type".
    void SetUp() override { Game::RegisterHeroTypes(); }
};

}  // namespace

TEST_F(HeroConfigAssets, ANewSettingsAssetHoldsTheDefaults) {
    ASSERT_TRUE(Load({{"configs/Hero", R"({"type": "PlayerSettingsConfig"})"}})) << Errors();
    const auto* config = db().Find<PlayerSettingsConfig>("configs/Hero");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->MovingZoneWidth(), 8.0f);
    EXPECT_EQ(config->VerticalAimSensitivity(), 50.0f);
    EXPECT_EQ(config->HorizontalAimSensitivity(), 20.0f);
    EXPECT_EQ(config->ReturnSlideSensitivity(), 1.5f);
    EXPECT_EQ(config->ReturnSlideRate(), 0.05f);
    EXPECT_EQ(config->MultiplyMagnetRadiusByNewWeapon(), 1.2f);
    EXPECT_FALSE(config->SmoothAim());
    EXPECT_EQ(config->PerkUpgradeEffect(), nullptr);
    // With no layers authored the masks have no bit set, and with no path authored the asset
    // references are null.
    EXPECT_EQ(config->CollectableMask().value, 0u);
    EXPECT_EQ(config->DamageMask().value, 0u);
    EXPECT_EQ(config->MaxXps(), nullptr);
    EXPECT_EQ(config->BaseParameters().maxHealth, 100.0f);
    EXPECT_EQ(config->BaseParameters().damageMod, 1.0f);
}

TEST_F(HeroConfigAssets, ReadsAuthoredSettingsWithTheCurveAndNestedParameters) {
    // The settings name the curve by its asset path, and both are loaded in the same call.
    ASSERT_TRUE(Load({{"configs/Curve", R"({"type": "XPListConfig", "xpLimits": [10, 20, 30]})"},
                      {"configs/Hero", R"({"type": "PlayerSettingsConfig", "movingZoneWidth": 6,
                        "smoothAim": true, "collectableMask": [9], "maxXps": "configs/Curve",
                        "baseParameters": {"maxHealth": 150, "regenerationPerSec": 4}})"}}))
        << Errors();
    const auto* config = db().Find<PlayerSettingsConfig>("configs/Hero");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->MovingZoneWidth(), 6.0f);
    EXPECT_TRUE(config->SmoothAim());
    // Masks are authored as lists of layer numbers, and each number becomes a bit: [9] gives 1 <<
    // 9, which is 512.
    EXPECT_EQ(config->CollectableMask().value, 1u << 9);
    // Comparing pointers shows that the reference leads to the database's own curve object and not
    // to a second one built from the same text.
    ASSERT_EQ(config->MaxXps(), db().Find<XPListConfig>("configs/Curve"));
    // Levels count from 1, so level 2 reads the second entry of [10, 20, 30].
    EXPECT_EQ(config->MaxXps()->GetXpForLevel(2), 20.0f);
    EXPECT_EQ(config->BaseParameters().maxHealth, 150.0f);
    EXPECT_EQ(config->BaseParameters().regenerationPerSec, 4.0f);
    EXPECT_EQ(config->BaseParameters().regenerationHitDelay, 5.0f);  // not authored: the default
}

TEST_F(HeroConfigAssets, AMistypedFieldIsALoadErrorNamingTheFileAndField) {
    // A single wrong value, text where a number belongs, makes the whole load return false.
    EXPECT_FALSE(Load(
        {{"configs/Hero", R"({"type": "PlayerSettingsConfig", "baseParameters": {"maxHealth": "lots"}})"}}));
    const std::string errors = Errors();
    // The message gives the path with its .json extension, although the asset was passed in
    // without one, and the nested field by its dotted path.
    EXPECT_NE(errors.find("configs/Hero.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("baseParameters.maxHealth"), std::string::npos) << errors;
}

TEST_F(HeroConfigAssets, AHeroDescriptionHasItsDefaults) {
    // HeroA authors nothing but its type, so what it reports below is defaults; HeroB overrides
    // three fields.
    ASSERT_TRUE(
        Load({{"configs/HeroA", R"({"type": "HeroConfig"})"},
              {"configs/HeroB", R"({"type": "HeroConfig", "id": 3, "name": "Runner", "cost": 250})"}}))
        << Errors();
    const auto* a = db().Find<HeroConfig>("configs/HeroA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Id(), 0);
    EXPECT_EQ(a->Name(), "Player");
    EXPECT_EQ(a->Description(), "");
    EXPECT_EQ(a->Cost(), 0);
    EXPECT_EQ(a->MaxXps(), nullptr);
    EXPECT_EQ(a->BaseParameters().movementSpeed, 5.0f);
    const auto* b = db().Find<HeroConfig>("configs/HeroB");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Id(), 3);
    EXPECT_EQ(b->Name(), "Runner");
    EXPECT_EQ(b->Cost(), 250);
}
