// The firing range from content/, played headless: every weapon of the hero fires, hits the dummies and
// recycles its charges, and the pools stop growing once they are warm.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Core/Perk/WeaponPerk.h"
#include "Game/RunnerPoolManager.h"
#include "Game/Weapon/TargetDummy.h"
#include "Game/Weapon/WeaponController.h"
#include "Game/Weapon/WeaponStand.h"
#include "gameplay/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace {

namespace fs = std::filesystem;

class RangeSceneTest : public ::testing::Test {
protected:
    RangeSceneTest() {
        Game::RegisterGameTypes();
        platform::Log::SetConsoleEnabled(false);
    }
    ~RangeSceneTest() override { platform::Log::SetConsoleEnabled(true); }
    // The layer names, the sounds, the weapons, every template but the engine demo's, and the range.
    static std::vector<std::pair<std::string, std::string>> ContentFiles() {
        const fs::path content = fs::path(RUNNER_SOURCE_DIR) / "content";
        std::vector<std::pair<std::string, std::string>> files;
        const auto add = [&](const fs::path& file) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            fs::path relative = fs::relative(file, content);
            if (relative.extension() == ".json") relative.replace_extension();  // pictures keep theirs
            files.emplace_back(relative.generic_string(), text.str());
        };
        add(content / "Layers.json");
        for (const char* folder : {"audio", "weapons", "templates", "animation", "ui"}) {
            for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
                const bool demo = entry.path().parent_path() == content / "templates" / "demo";
                const bool file = entry.path().extension() == ".json" || entry.path().extension() == ".png";
                if (file && !demo) add(entry.path());
            }
        }
        add(content / "scenes" / "Range.json");
        return files;
    }
    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
            engine.Frame(1.0f / 60.0f);
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
};

TEST_F(RangeSceneTest, EveryWeaponFiresAndHitsAndThePoolsStayFlat) {
    auto& db = platform::AssetDatabase::Current();
    ASSERT_TRUE(db.LoadTexts(ContentFiles())) << db.errors().front();
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Range"));
    Play(0.1f);
    auto* stand = engine.scene().FindObjectOfType<Game::Weapon::WeaponStand>();
    ASSERT_NE(stand, nullptr);
    ASSERT_EQ(stand->perks().size(), 6u);
    std::map<std::string, int> fired, hits;
    for (const auto& perk : stand->perks()) {
        auto* weapon = static_cast<Core::Perk::WeaponPerk&>(*perk).Weapon();
        ASSERT_NE(weapon, nullptr);
        const std::string name = perk->Name();
        weapon->Fired += [&fired, name] { ++fired[name]; };
        weapon->ChargeDamaged += [&hits, name] { ++hits[name]; };
    }
    Play(15.0f);
    for (const char* name : {"Blaster", "Scatter", "Rail", "Skyfall", "Mortar", "Saw"}) {
        EXPECT_GT(fired[name], 2) << name;
        EXPECT_GT(hits[name], 0) << name;
    }
    // The most objects alive during a warm-up of 30 s bounds every later frame, but for a few: pools
    // only grow to the most charges and effects in use at once, and the saw's fresh blades come and
    // go. The blasts land at random, so now and then more of them than ever before hit dummies in the
    // same moment and the sparks' pool grows by one or two; a leak grows by dozens a minute.
    const auto most = [this](float seconds) {
        std::size_t peak = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            engine.Frame(1.0f / 60.0f);
            peak = std::max(peak, engine.scene().objectCount());
        }
        return peak;
    };
    const std::size_t warm = most(15.0f);
    EXPECT_LE(most(60.0f), warm + 5);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0)
        << (log.Count(platform::LogLevel::Error) ? log.Texts(platform::LogLevel::Error)[0] : std::string());
    int dummyHits = 0;
    for (auto* dummy : engine.scene().FindObjectsOfType<Game::Weapon::TargetDummy>())
        dummyHits += dummy->hits();
    EXPECT_GT(dummyHits, 100);
}

}  // namespace
