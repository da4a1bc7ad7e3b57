/*
 * Loads the hero's real content files into the asset database, with no scene and no frames, and
 * checks that they fit together. HeroContent reads them from disk as pairs of content path and
 * text; the test loads all pairs in one call and then finds the assets by those same paths. The
 * game's types are registered before the load so that the documents can name them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Configs/PlayerSettingsConfig.h"
#include "Core/Perk/PerkSet.h"
#include "Core/Perk/PlayerPerkData.h"
#include "gameplay/GameTypes.h"
#include "gameplay/HeroTypes.h"
#include "gameplay/VibrationConfiguration.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentTestKit.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace {

// The hero's own content files, read from the project's content folder.
std::vector<std::pair<std::string, std::string>> HeroContent() {
    const std::filesystem::path content = std::filesystem::path(RUNNER_SOURCE_DIR) / "content";
    std::vector<std::pair<std::string, std::string>> files;
    auto add = [&](const std::string& path) {
        std::ifstream in(content / (path + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        files.emplace_back(path, text.str());
    };
    add("Layers");
    add("configs/HeroXpCurve");
    add("configs/HeroSettings");
    add("templates/effects/PerkUpgrade");
    add("configs/Vibration");
    // Perk files are found by listing the folder, so a new one is covered without a change here.
    // Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(content / "perks")) {
        if (entry.path().extension() == ".json") add("perks/" + entry.path().stem().string());
    }
    return files;
}

}  // namespace

TEST(HeroContent, LoadsWithoutErrorsAndEveryPerkLevelAddsAnIncrementOnly) {
    platform::Engine engine;
    platform::Log::SetConsoleEnabled(false);
    Game::RegisterGameTypes();
    auto& db = platform::AssetDatabase::Current();
    // The result is kept until the console is on again: a failing ASSERT leaves the test at once,
    // and the tests after it would run with the console off.
    const bool loaded = db.LoadTexts(HeroContent());
    platform::Log::SetConsoleEnabled(true);
    ASSERT_TRUE(loaded) << assets_test::LoadErrors();

    const auto* settings = db.Find<Configs::PlayerSettingsConfig>("configs/HeroSettings");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->MaxXps(), nullptr);
    EXPECT_FALSE(settings->MaxXps()->XpLimits().empty());
    EXPECT_TRUE(settings->CollectableMask().Contains(platform::Layers::NameToLayer("Collectable")));
    ASSERT_NE(db.Find<VibrationConfiguration>("configs/Vibration"), nullptr);

    const auto sets = db.FindAll<Core::Perk::PerkSet>();
    EXPECT_FALSE(sets.empty());
    for (Core::Perk::PerkSet* set : sets) {
        EXPECT_FALSE(set->IsEmpty()) << set->path();
        for (Core::Perk::PerkConfig* level : set->Perks()) {
            ASSERT_NE(level, nullptr) << set->path();
            // An increment that leaves a field unauthored would add the record default (+100 health).
            if (const auto* data = dynamic_cast<const Core::Perk::PlayerPerkData*>(level)) {
                const Core::HeroParameters& p = data->UpgradeParameters();
                EXPECT_LT(p.damageMod, 1.0f) << level->path();
                // The bound is strict: a default of 100 fails, while an authored increment of 20
                // passes.
                EXPECT_LT(p.maxHealth, 100.0f) << level->path();
                EXPECT_EQ(p.movementSpeed, 0.0f) << level->path();
                EXPECT_EQ(p.regenerationHitDelay, 0.0f) << level->path();
                EXPECT_EQ(p.regenerationPerSec, 0.0f) << level->path();
            }
        }
    }
}
