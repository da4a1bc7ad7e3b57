// The game's own scene and configuration from content/, played headless: the levels of the content's
// game follow each other, continuing at every level end as a player would.

#include <gtest/gtest.h>

#include <filesystem>

#include "GameFlowTestKit.h"

namespace {

namespace fs = std::filesystem;

class MainSceneTest : public game_test::GameFlowTest {
protected:
    // The content files the game scene needs: the layer names, every configuration, perk and template (but
    // the engine demo's), the scene.
    static game_test::Files ContentFiles() {
        const fs::path content = fs::path(RUNNER_SOURCE_DIR) / "content";
        game_test::Files files;
        auto add = [&](const fs::path& file) {
            std::string path = fs::relative(file, content).replace_extension().generic_string();
            files.emplace_back(path, game_test::TempDataDirectory::Read(file));
        };
        add(content / "Layers.json");
        for (const char* folder : {"configs", "perks", "templates"}) {
            if (!fs::exists(content / folder)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
                const bool demo = entry.path().parent_path() == content / "templates" / "demo";
                if (entry.path().extension() == ".json" && !demo) add(entry.path());
            }
        }
        add(content / "scenes" / "Main.json");
        return files;
    }
};

TEST_F(MainSceneTest, PlaysTheContentLevelsInOrderWithoutErrors) {
    ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(ContentFiles())) << Errors();
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Main"));
    Bind();
    ASSERT_TRUE(PlayLevels(4));
    EXPECT_EQ(started, (std::vector<std::string>{"Level1", "Level2", "Level3", "Level1"}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0)
        << (log.Count(platform::LogLevel::Error) ? log.Texts(platform::LogLevel::Error)[0] : std::string());
    const auto saved = SavedProgress();
    EXPECT_EQ(saved.currentCumulativeLevel, 4);
    EXPECT_EQ(saved.currentLoopNumber, 2);
    EXPECT_EQ(saved.lastLevelName, "Level3");
}

}  // namespace
