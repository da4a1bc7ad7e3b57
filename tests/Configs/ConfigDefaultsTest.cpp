// The values a newly made configuration record holds, and that content files override them by field name.

#include <gtest/gtest.h>

#include "Configs/GameConfig.h"
#include "Configs/LevelConfig.h"
#include "Configs/WaveConfig.h"
#include "Configs/WaveSequence.h"
#include "gameplay/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace {

// Pins the default values of the configuration records and checks how content text changes them.
// The first three tests build records directly, with no engine or database, so they see only what
// the constructors and field initialisers set. The last one loads JSON through the asset database
// and reads the records back. A changed default shows up here first, and it also affects content
// that leaves the field out.
TEST(ConfigDefaults, NewGameConfig) {
    const Configs::GameConfig config;
    EXPECT_TRUE(config.Levels().empty());
    EXPECT_TRUE(config.Perks().empty());
    EXPECT_EQ(config.HeadshotPopupTemplate(), nullptr);
    EXPECT_EQ(config.EnemySpawnDistance(), 50.0f);
    EXPECT_EQ(config.MaxMeleeWeaponAllowed(), 1);
    EXPECT_FALSE(config.AttachEnemiesToRoad());
    EXPECT_TRUE(config.AttachDeadEnemiesToRoad());
    EXPECT_EQ(config.PerksCountOnLevelUp(), 3);
}

// All four colours share one grey, with alpha 0 rather than 1.
TEST(ConfigDefaults, NewLevelConfig) {
    const Configs::LevelConfig config;
    const platform::Color grey{0.3f, 0.3f, 0.3f, 0.0f};
    EXPECT_TRUE(config.Waves().empty());
    EXPECT_TRUE(config.RoadTiles().empty());
    EXPECT_EQ(config.RoadWidth(), 6.0f);
    EXPECT_EQ(config.CameraBackground(), grey);
    EXPECT_EQ(config.FogColor(), grey);
    EXPECT_EQ(config.SkyColor(), grey);
    EXPECT_EQ(config.EquatorColor(), grey);
    EXPECT_EQ(config.LightsTemplate(), nullptr);
}

// A new sequence plays no wave until one is assigned, yet already counts one repeat; new spawn
// data has no enemy and weight 0.
TEST(ConfigDefaults, NewWaveConfigSequenceAndSpawnData) {
    const Configs::WaveConfig wave;
    EXPECT_TRUE(wave.UseSpawnGroups());
    EXPECT_TRUE(wave.SpawnGroups().empty());
    EXPECT_TRUE(wave.Enemies().empty());
    EXPECT_EQ(wave.EnemySpawnCount(), 50);
    EXPECT_EQ(wave.EnemySpawnDelay(), 0.5f);
    EXPECT_EQ(wave.DelayBeforeWave(), 5.0f);
    EXPECT_EQ(wave.DelayBetweenGroups(), 5.0f);
    EXPECT_EQ(wave.DelayAfterLastGroup(), 2.0f);
    const Configs::WaveSequence sequence;
    EXPECT_EQ(sequence.wave, nullptr);
    EXPECT_EQ(sequence.repeatCount, 1);
    EXPECT_FALSE(sequence.isBlocker);
    const Configs::EnemySpawnData data;
    EXPECT_FALSE(data.enemy);
    EXPECT_EQ(data.spawnWeight, 0.0f);
}

TEST(ConfigDefaults, ContentOverridesByFieldNameAndReportsUnknownKeys) {
    platform::Engine engine;
    platform::Log::SetConsoleEnabled(false);
    Game::RegisterGameTypes();
    auto& db = platform::AssetDatabase::Current();
    // The three records form a chain by path: G lists L, and L's wave entry names W.
    ASSERT_TRUE(db.LoadTexts({
        {"configs/W",
         R"({"type": "WaveConfig", "useSpawnGroups": false, "enemySpawnCount": 3, "delayBeforeWave": 1.5})"},
        {"configs/L",
         R"({"type": "LevelConfig", "roadWidth": 9, "waves": [{"wave": "configs/W", "repeatCount": 4, "isBlocker": true}]})"},
        {"configs/G", R"({"type": "GameConfig", "levels": ["configs/L"], "perksCountOnLevelUp": 4})"},
    }));
    const auto* game = db.Find<Configs::GameConfig>("configs/G");
    // The ASSERT checks stop the test before a null pointer or an empty list is used below.
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->Levels().size(), 1u);
    const Configs::LevelConfig& level = *game->Levels()[0];
    // The name is the last part of the path, without "configs/".
    EXPECT_EQ(level.name(), "L");
    // The whole number 9 in the text fills a float field.
    EXPECT_EQ(level.RoadWidth(), 9.0f);
    ASSERT_EQ(level.Waves().size(), 1u);
    EXPECT_EQ(level.Waves()[0].repeatCount, 4);
    EXPECT_TRUE(level.Waves()[0].isBlocker);
    EXPECT_EQ(level.Waves()[0].wave->name(), "W");
    EXPECT_FALSE(level.Waves()[0].wave->UseSpawnGroups());
    EXPECT_EQ(level.Waves()[0].wave->EnemySpawnCount(), 3);
    EXPECT_EQ(level.Waves()[0].wave->DelayBeforeWave(), 1.5f);
    // W does not mention this field, so it keeps its default of 2.
    EXPECT_EQ(level.Waves()[0].wave->DelayAfterLastGroup(), 2.0f);
    EXPECT_EQ(game->PerksCountOnLevelUp(), 4);

    // The second half runs with a new engine. One unknown key must make the load fail with exactly
    // one error that quotes the key. The game types are not registered again, yet no error about
    // the type is expected.
    platform::Engine other;
    EXPECT_FALSE(platform::AssetDatabase::Current().LoadTexts(
        {{"configs/W", R"({"type": "WaveConfig", "delay": 1})"}}));
    ASSERT_EQ(platform::AssetDatabase::Current().errors().size(), 1u);
    EXPECT_NE(platform::AssetDatabase::Current().errors()[0].find("\"delay\""), std::string::npos);
    platform::Log::SetConsoleEnabled(true);
}

}  // namespace
