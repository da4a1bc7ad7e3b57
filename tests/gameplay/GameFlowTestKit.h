#pragma once
// A game scene of the hub objects, built from content texts like the real one, with a temporary data
// folder, captured logs and analytics, and helpers to drive frames and stand in for the player.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Game/EnemySpawner.h"
#include "Game/SaveLoad/GameProgress.h"
#include "Game/SaveLoad/GameProgressManager.h"
#include "Game/SaveLoad/GameProgressSerializer.h"
#include "Game/SaveLoad/TempDataDirectory.h"
#include "Game/UiRoot.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameTypes.h"
#include "gameplay/Player.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentTestKit.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/packages/savegame/SaveGame.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Engine.h"

namespace Game {
struct EnemySpawnerTestAccess {
    static void SetEnemiesAlive(EnemySpawner& spawner, int count) { spawner._enemiesAlive = count; }
};
}  // namespace Game

namespace game_test {

using Files = std::vector<std::pair<std::string, std::string>>;

// A wave without enemies whose runs only wait: `extra` adds or overrides keys ("delayBeforeWave": 1, ...).
inline std::pair<std::string, std::string> Wave(const std::string& name, const std::string& extra = {}) {
    return {"configs/" + name, R"({"type": "WaveConfig", "useSpawnGroups": false, "enemySpawnCount": 0,
        "delayBeforeWave": 1, "delayBetweenGroups": 1, "delayAfterLastGroup": 1)" +
                                   (extra.empty() ? "" : ", " + extra) + "}"};
}

// A level of the given wave sequences ({"wave": "configs/A", "repeatCount": 2, ...} objects).
inline std::pair<std::string, std::string> Level(const std::string& name, const std::string& sequences) {
    return {"configs/" + name, R"({"type": "LevelConfig", "waves": [)" + sequences + "]}"};
}

inline std::pair<std::string, std::string> GameConfigFile(const std::vector<std::string>& levels) {
    std::string list;
    for (const auto& level : levels)
        list += (list.empty() ? "\"configs/" : ", \"configs/") + level + "\"";
    return {"configs/GameConfig", R"({"type": "GameConfig", "levels": [)" + list + "]}"};
}

// The road comes first: its start-up empties the road parent, before the game manager's first level puts
// its holders there.
inline const char* kHubScene = R"({"type": "Scene", "objects": [
  {"name": "Road", "components": [{"type": "InfinityRoad", "roadParent": "#Road/RoadParent"}],
   "children": [{"name": "RoadParent"}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "player": "#Player", "uiRoot": "#UI",
    "infinityRoad": "#Road", "enemySpawner": "#Spawner", "mainCamera": "#Camera", "gameConfig": "configs/GameConfig",
    "progressManager": "#Progress", "poolManager": "#Pools", "fpsWatcher": "#Fps", "lightsParent": "#Lights"}]},
  {"name": "Player", "components": [{"type": "Player", "defaultWeapon": "configs/Fists", "perksHolder": "#Player"},
                                    {"type": "PerksHolder"}]},
  {"name": "UI", "components": [{"type": "UiRoot"}]},
  {"name": "Spawner", "components": [{"type": "EnemySpawner"}]},
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Progress", "components": [{"type": "GameProgressManager", "progressSerializer": "#Progress"},
                                      {"type": "GameProgressSerializer"}]},
  {"name": "Pools", "components": [{"type": "RunnerPoolManager"}]},
  {"name": "Fps", "components": [{"type": "FramerateWatcher"}]},
  {"name": "Runtime", "components": [{"type": "RuntimeParent"}]},
  {"name": "Lights"}
]})";

class GameFlowTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;  // exact in binary, so waits end on exact frames

    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        Game::RegisterGameTypes();
        platform::RegisterRenderTypes();
        platform::Analytics::Reset();
        platform::Analytics::SetClock([] { return std::string("T"); });
    }
    void TearDown() override {
        platform::Analytics::Reset();
        platform::Log::SetConsoleEnabled(true);
    }

    // Loads the content and the hub scene; the game manager starts in the first frame.
    void Load(Files files) {
        files.emplace_back("scenes/Test", kHubScene);
        // The hero's default weapon: one that never fires (an empty magazine), so levels stay quiet.
        files.emplace_back("configs/Fists", R"({"type": "MeleeWeaponData", "name": "Fists", "charges": 0})");
        ASSERT_TRUE(platform::AssetDatabase::Current().LoadTexts(files)) << Errors();
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("scenes/Test"));
        Bind();
    }
    void Bind() {
        auto& scene = engine.scene();
        manager = scene.FindObjectOfType<GameManager>();
        ui = scene.FindObjectOfType<Game::UiRoot>();
        player = scene.FindObjectOfType<Player>();
        spawner = scene.FindObjectOfType<Game::EnemySpawner>();
        progress = scene.FindObjectOfType<Game::SaveLoad::GameProgressManager>();
        ASSERT_TRUE(manager && ui && player && spawner && progress);
        manager->LevelStarted +=
            [this](const Configs::LevelConfig& level) { started.push_back(level.name()); };
        manager->LevelFinished +=
            [this](const Configs::LevelConfig& level) { finished.push_back(level.name()); };
        manager->LevelProgressChanged += [this](float p) { progressValues.push_back(p); };
    }
    std::string Errors() const { return assets_test::LoadErrors(); }

    // Writes a progress record to the save file as the game would.
    void SaveProgress(const Game::SaveLoad::GameProgress& record) {
        auto& object = engine.scene().CreateObject("Saver");
        object.AddComponent<Game::SaveLoad::GameProgressSerializer>().Save(record);
        platform::Destroy(object);
        engine.Frame(0.0f);
    }
    Game::SaveLoad::GameProgress SavedProgress() {
        auto& object = engine.scene().CreateObject("Loader");
        const auto record = object.AddComponent<Game::SaveLoad::GameProgressSerializer>().Load();
        platform::Destroy(object);
        return record;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }
    // Frames until `done` holds (tested after each frame); false after `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            engine.Frame(kFrame);
            if (done()) return true;
        }
        return false;
    }
    // The continue control of the level-end panel.
    void Continue() { ui->Resumed.Raise(); }
    // Plays until `count` levels have started, continuing at every level end.
    bool PlayLevels(std::size_t count) {
        return RunUntil([&] {
            if (ui->IsUpgradePanelShown()) ui->ChooseUpgrade(0);  // enemies' experience levels the hero up
            if (platform::Time::timeScale() <= 0.0f && finished.size() == started.size()) Continue();
            return started.size() >= count;
        });
    }

    std::vector<platform::SaveGame::Json> AnalyticsLines() const {
        std::vector<platform::SaveGame::Json> lines;
        std::istringstream in(TempDataDirectory::Read(data / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(platform::SaveGame::Json::parse(line));
        return lines;
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
    TempDataDirectory data;
    GameManager* manager = nullptr;
    Game::UiRoot* ui = nullptr;
    Player* player = nullptr;
    Game::EnemySpawner* spawner = nullptr;
    Game::SaveLoad::GameProgressManager* progress = nullptr;
    std::vector<std::string> started, finished;
    std::vector<float> progressValues;
};

}  // namespace game_test
