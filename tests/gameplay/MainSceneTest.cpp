// The game's own scene and configuration from content/, played headless: the levels of the content's
// game follow each other, continuing at every level end as a player would.

#include <gtest/gtest.h>

#include <filesystem>

#include "GameFlowTestKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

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

TEST_F(MainSceneTest, ShowsTheTitlesTheHudAndTheLevelEndPanelWhoseContinueButtonGoesOn) {
    ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(ContentFiles())) << Errors();
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Main"));
    Bind();
    Frames(1);
    platform::Transform& canvas = ui->transform();
    auto text = [&](const char* path) {
        return canvas.Find(path)->gameObject().GetComponent<platform::Text>()->text;
    };
    auto shown = [&](const char* path) { return canvas.Find(path)->gameObject().activeSelf(); };
    EXPECT_TRUE(shown("LevelTitle"));
    EXPECT_EQ(text("LevelTitle"), "关卡 1");
    EXPECT_EQ(text("Hud/Hp/Text"), "200/200");
    ASSERT_TRUE(RunUntil([&] { return shown("LevelEnd"); }));
    EXPECT_FALSE(shown("LevelTitle"));
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_EQ(text("LevelEnd/Box/Stats/Accuracy"), "0%");
    canvas.Find("LevelEnd/Box/Continue")->gameObject().GetComponent<platform::Button>()->Click();
    EXPECT_FALSE(shown("LevelEnd"));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(started, (std::vector<std::string>{"Level1", "Level2"}));
    EXPECT_EQ(text("LevelTitle"), "关卡 2");
}

TEST_F(MainSceneTest, DeathShowsTheDeathScreenWhoseRestartButtonReloadsTheScene) {
    ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(ContentFiles())) << Errors();
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Main"));
    Bind();
    Frames(4);
    player->TakeDamage(player->MaxHp() * 2.0f);
    platform::GameObject& dead = ui->transform().Find("Dead")->gameObject();
    EXPECT_TRUE(dead.activeSelf());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    ui->transform().Find("Dead/Restart")->gameObject().GetComponent<platform::Button>()->Click();
    Frames(1);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    auto* reloaded = engine.scene().FindObjectOfType<Game::UiRoot>();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(reloaded->transform().Find("Dead")->gameObject().activeSelf());
}

}  // namespace
