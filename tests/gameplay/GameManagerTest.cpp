// The level loop, the wave routine's timing and progress, the level-end pause, death and restart.

#include <gtest/gtest.h>

#include "GameFlowTestKit.h"
#include "gameplay/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace {

using game_test::GameConfigFile;
using game_test::GameFlowTest;
using game_test::Level;
using game_test::Wave;
using platform::Time;

// The tests load small content files written in the test itself, run the game frame by frame and
// compare the level names, progress values, saved record and analytics lines gathered on the way.
class GameManagerTest : public GameFlowTest {
protected:
    // The three levels differ only in name and each is one run of the same wave, so the order of
    // play can be read straight from `started`. The list given to the game config is the loop.
    void LoadThreeLevels() {
        Load({Wave("W"), Level("L0", R"({"wave": "configs/W"})"), Level("L1", R"({"wave": "configs/W"})"),
              Level("L2", R"({"wave": "configs/W"})"), GameConfigFile({"L0", "L1", "L2"})});
    }
};

// PlayLevels(4) stops once the fourth level has started, not finished. One full pass over three
// levels lies behind it, so the cumulative level is 4 while the loop number has gone from 1 to 2.
TEST_F(GameManagerTest, LoopsOverTheLevelsFromTheFirstAndRaisesTheLoopNumberAfterTheLast) {
    LoadThreeLevels();
    ASSERT_TRUE(PlayLevels(4));
    EXPECT_EQ(started, (std::vector<std::string>{"L0", "L1", "L2", "L0"}));
    EXPECT_EQ(progress->PlayedLoopCount(), 2);
    EXPECT_EQ(progress->CumulativeLevel(), 4);
    EXPECT_EQ(SavedProgress().currentLoopNumber, 2);
}

// The save has to happen when the last level finishes, not when the player continues: otherwise
// quitting at the end panel would lose both the raised loop number and the step to the next level.
TEST_F(GameManagerTest, TheLoopNumberIsSavedBeforeTheLastLevelsEndPanelWaitsForThePlayer) {
    LoadThreeLevels();
    ASSERT_TRUE(PlayLevels(3));
    ASSERT_TRUE(RunUntil([&] { return finished.size() == 3; }));
    Frames(4);  // the end panel waits; a player who quits here keeps the rise
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    const auto saved = SavedProgress();
    EXPECT_EQ(saved.currentLoopNumber, 2);
    // The saved number is already that of the level to play next, 3 + 1.
    EXPECT_EQ(saved.currentCumulativeLevel, 4);
    // The last event still carries loop 1, in which the level was played, although the save
    // already says 2.
    EXPECT_EQ(AnalyticsLines().back()["parameters"]["level_loop"], 1);
    Continue();
    Frames(1);
    EXPECT_EQ(started.back(), "L0");
    EXPECT_EQ(progress->PlayedLoopCount(), 2);  // risen once
}

// The cumulative level picks the entry by remainder: (5 - 1) % 3 = 1, which is L1. The loop number
// is not derived from it; it starts from the saved record's own value and rises when the last
// entry of the list is finished.
TEST_F(GameManagerTest, SavedCumulativeLevelFiveStartsAtTheSecondEntry) {
    Game::SaveLoad::GameProgress saved;
    saved.currentCumulativeLevel = 5;
    SaveProgress(saved);
    LoadThreeLevels();
    ASSERT_TRUE(PlayLevels(4));
    EXPECT_EQ(started, (std::vector<std::string>{"L1", "L2", "L0", "L1"}));
    EXPECT_EQ(progress->PlayedLoopCount(), 2);  // raised on finishing entry 2, whatever the cumulative level
    // Starting at 5, the fourth level started is 5 + 3 = 8.
    EXPECT_EQ(progress->CumulativeLevel(), 8);
}

// A level number below 1 gives no usable entry, since a remainder of a negative number is negative
// or zero in C++. It is therefore replaced by 1, which is entry 0, and the warning names the
// number that was found.
TEST_F(GameManagerTest, SavedCumulativeLevelBelowOneIsPlayedAsLevelOne) {
    Game::SaveLoad::GameProgress saved;
    saved.currentCumulativeLevel = -4;
    SaveProgress(saved);
    LoadThreeLevels();
    Frames(1);
    EXPECT_EQ(started, (std::vector<std::string>{"L0"}));
    EXPECT_EQ(progress->CumulativeLevel(), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "Saved progress has cumulative level -4; level 1 is played"));
}

TEST_F(GameManagerTest, EmptyLevelListPlaysNothing) {
    Load({GameConfigFile({})});
    Frames(20);
    EXPECT_TRUE(started.empty());
    // With nothing to play there is no level end either, so the game must not be left paused.
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The level has three runs in all, two of A and one of B, so each finished run adds a third. The
// blocker wave needs two things before a run counts as done: its delays are over and no enemy is
// left.
TEST_F(GameManagerTest, ReportsProgressAfterEveryRunAndWaitsForABlockerWaveToBeCleared) {
    Load({Wave("A", R"("delayBeforeWave": 0, "delayBetweenGroups": 1, "delayAfterLastGroup": 1)"),
          Wave("B", R"("delayBeforeWave": 0)"),
          Level("L", R"({"wave": "configs/A", "repeatCount": 2, "isBlocker": true}, {"wave": "configs/B"})"),
          GameConfigFile({"L"})});
    Frames(1);
    // The opening 0 is reported in the frame the level starts, before a run has ended.
    ASSERT_EQ(progressValues, (std::vector<float>{0.0f}));
    // The number of living enemies is set by hand, which holds the wait open for as long as the
    // test wants and ends it at a known frame.
    Game::EnemySpawnerTestAccess::SetEnemiesAlive(*spawner, 2);
    Frames(40);  // the first run's delay is long over, but enemies are left
    EXPECT_EQ(progressValues.size(), 1u);
    Game::EnemySpawnerTestAccess::SetEnemiesAlive(*spawner, 0);
    Frames(1);
    ASSERT_EQ(progressValues.size(), 2u);
    EXPECT_EQ(progressValues[1], 1.0f / 3.0f);
    EXPECT_EQ(progress->CurrentLevelProgress(), 1.0f / 3.0f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "progress in level: 0.3333333"));
    ASSERT_TRUE(RunUntil([&] { return finished.size() == 1; }));
    EXPECT_EQ(progressValues, (std::vector<float>{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Launched wave: A"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Launched wave: B"));
}

// The two counts add up to 4294967294, about twice what a 32-bit int can hold, so the total must
// be kept in something wider. As a float that total rounds to 4294967296, and the first step is
// still above zero.
TEST_F(GameManagerTest, HugeRepeatCountsAddUpWithoutOverflow) {
    Load({Wave("A"), Level("L", R"({"wave": "configs/A", "repeatCount": 2147483647},
                                    {"wave": "configs/A", "repeatCount": 2147483647})"),
          GameConfigFile({"L"})});
    ASSERT_TRUE(RunUntil([&] { return progressValues.size() >= 2; }));
    EXPECT_EQ(progressValues[1], 1.0f / 4294967294.0f);
}

// The 3 s of delayBeforeWave lie between the announcement and the start, so they are not part of
// the 8 s: 3 * 2 + 2 = 8.
TEST_F(GameManagerTest, SingleEnemyWaveReportsProgressEightSecondsAfterItStarts) {
    // Three enemies 2 s apart (a wait follows the last one too), then 2 s after the last group.
    Load(
        {Wave(
             "W",
             R"("enemySpawnCount": 3, "enemySpawnDelay": 2, "delayAfterLastGroup": 2, "delayBeforeWave": 3)"),
         Level("L", R"({"wave": "configs/W"})"), GameConfigFile({"L"})});
    // -1 stands for "not happened yet", as game time does not go below zero.
    float announced = -1, waveStarted = -1, stepped = -1;
    manager->BeforeWaveStarted += [&](int) { announced = Time::time(); };
    manager->WaveStarted += [&](int) { waveStarted = Time::time(); };
    manager->LevelProgressChanged += [&](float p) {
        // The report of 0 at the start of the level is skipped; the first value above it marks the
        // end of the run.
        if (p > 0) stepped = Time::time();
    };
    ASSERT_TRUE(RunUntil([&] { return stepped >= 0; }));
    EXPECT_EQ(waveStarted - announced, 3.0f);
    EXPECT_EQ(stepped - waveStarted, 8.0f);
}

// The three runs place one group each, at 0, 3 and 6 s after the start. The last is followed by
// delayAfterLastGroup instead of delayBetweenGroups, so the level ends at 6 + 2 = 8 s. WaveStarted
// comes once for the wave and not once a run, or startedAt would move along with the groups.
TEST_F(GameManagerTest, SpawnGroupWavePlacesGroupsAtItsDelaysAndEndsAfterTheLastDelay) {
    Load({{"templates/Group",
           R"({"type": "Template", "root": {"name": "Group", "components": [{"type": "SpawnGroup"}]}})"},
          Wave("W", R"("useSpawnGroups": true, "spawnGroups": ["templates/Group"], "delayBeforeWave": 0,
                       "delayBetweenGroups": 3, "delayAfterLastGroup": 2)"),
          Level("L", R"({"wave": "configs/W", "repeatCount": 3})"),
          GameConfigFile({"L"})});
    std::vector<float> groupTimes;
    float startedAt = -1, endedAt = -1;
    manager->WaveStarted += [&](int) { startedAt = Time::time(); };
    manager->LevelFinished += [&](const Configs::LevelConfig&) { endedAt = Time::time(); };
    std::size_t seen = 0;
    ASSERT_TRUE(RunUntil([&] {
        const auto groups = log.Texts(platform::LogLevel::Info);
        // The whole log is counted again at each check, while `seen` remembers how many groups
        // already have a time. A group is thus stamped once, with the game time of the check that
        // first finds its line.
        std::size_t count = 0;
        for (const auto& text : groups)
            count += text == "Spawned group: Group";
        for (; seen < count; ++seen)
            groupTimes.push_back(Time::time());
        return endedAt >= 0;
    }));
    // The first group is placed in the frame the wave starts.
    EXPECT_EQ(groupTimes, (std::vector<float>{startedAt, startedAt + 3, startedAt + 6}));
    EXPECT_EQ(endedAt - startedAt, 8.0f);
}

// Both events pass the wave's place in the level's list, counted from 0, and the progress record
// ends on the last one, 1 of {0, 1}.
TEST_F(GameManagerTest, WaveTitleAndProgressRecordFollowTheWaveIndex) {
    Load({Wave("A"), Wave("B"), Level("L", R"({"wave": "configs/A"}, {"wave": "configs/B"})"),
          GameConfigFile({"L"})});
    std::vector<int> before, waves;
    manager->BeforeWaveStarted += [&](int i) { before.push_back(i); };
    manager->WaveStarted += [&](int i) { waves.push_back(i); };
    ASSERT_TRUE(RunUntil([&] { return finished.size() == 1; }));
    EXPECT_EQ(before, (std::vector<int>{0, 1}));
    EXPECT_EQ(waves, (std::vector<int>{0, 1}));
    EXPECT_EQ(progress->LastWaveId(), 1);
}

// The pause works by stopping game time: frames go on, but Time::time() stands still and the next
// level does not start.
TEST_F(GameManagerTest, LevelEndPausesUntilTheContinueControl) {
    LoadThreeLevels();
    ASSERT_TRUE(RunUntil([&] { return finished.size() == 1; }));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float pausedAt = Time::time();
    Frames(50);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::time(), pausedAt);
    EXPECT_EQ(started.size(), 1u);
    Continue();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    // Continuing only lets time run again; the next level starts in the frame after it.
    Frames(1);
    EXPECT_EQ(started, (std::vector<std::string>{"L0", "L1"}));
}

// A level without waves still goes through the whole level end in its first frame: it is reported
// as finished, the game pauses and the next level, 2, is saved.
TEST_F(GameManagerTest, LevelWithoutWavesFinishesAtOnce) {
    Load({Level("Empty", ""), GameConfigFile({"Empty"})});
    Frames(1);
    EXPECT_EQ(started, (std::vector<std::string>{"Empty"}));
    EXPECT_EQ(finished, (std::vector<std::string>{"Empty"}));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(SavedProgress().currentCumulativeLevel, 2);
}

// A wave with no runs keeps its place in the order, so B still has index 1, but it adds nothing to
// the total and reports no progress of its own.
TEST_F(GameManagerTest, NonPositiveRepeatCountAnnouncesTheWaveWithoutARun) {
    Load({Wave("A"), Wave("B"),
          Level("L", R"({"wave": "configs/A", "repeatCount": 0}, {"wave": "configs/B"})"),
          GameConfigFile({"L"})});
    std::vector<int> waves;
    manager->WaveStarted += [&](int i) { waves.push_back(i); };
    ASSERT_TRUE(RunUntil([&] { return finished.size() == 1; }));
    EXPECT_EQ(waves, (std::vector<int>{0, 1}));
    EXPECT_EQ(progressValues, (std::vector<float>{0.0f, 1.0f}));  // the total is 0 + 1
}

// A death raises the count of levels played but leaves the cumulative level alone, so the same
// level comes up again. It is not a finished level, and LevelFinished stays silent.
TEST_F(GameManagerTest, DeathPausesCountsTheLevelAsPlayedAndARestartPlaysTheSameLevel) {
    LoadThreeLevels();
    Frames(2);
    player->PlayerDied.Raise();
    player->PlayerDied.Raise();  // a second hit in the same physics step: still one death
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const auto saved = SavedProgress();
    EXPECT_EQ(saved.currentCumulativeLevel, 1);
    EXPECT_EQ(saved.totalPlayedLevelCount, 2);
    Frames(20);
    EXPECT_TRUE(finished.empty());  // the routines stand still behind the death screen

    manager->RestartScene();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(1);  // the reload happens at the end of this frame
    // The order matters: the list still holds the L0 of the first try, and the objects bound
    // before belonged to the scene that was just replaced. Both are renewed before the frame in
    // which the new scene starts its level.
    started.clear();
    Bind();
    Frames(1);
    EXPECT_EQ(started, (std::vector<std::string>{"L0"}));
    EXPECT_EQ(progress->PlayedLevelCount(), 2);
    const auto lines = AnalyticsLines();
    // The exact count also proves the double death was reported once; another loss would make a
    // fourth line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["parameters"]["result"], "lose");
    EXPECT_EQ(lines[2]["name"], "level_start");
    // level_count counts the tries and has moved on to 2, while level_number is the place in the
    // game and stays 1.
    EXPECT_EQ(lines[2]["parameters"]["level_count"], 2);
    EXPECT_EQ(lines[2]["parameters"]["level_number"], 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);  // the reloaded singletons register afresh
}

// The config is written out in full because the test needs the look keys. Its wave list is empty,
// so the level ends in its first frame, and what is checked afterwards must outlast that end.
TEST_F(GameManagerTest, SetsUpTheLevelLook) {
    Load({{"templates/Rig", R"({"type": "Template", "root": {"name": "Rig"}})"},
          {"configs/L", R"({"type": "LevelConfig", "roadWidth": 8, "cameraBackground": [0.1, 0.2, 0.3, 1],
            "fogColor": [0.4, 0.5, 0.6, 1], "skyColor": [0.7, 0.8, 0.9, 1], "equatorColor": [1, 0, 0, 1],
            "lightsTemplate": "templates/Rig", "waves": []})"},
          GameConfigFile({"L"})});
    Frames(1);
    auto* camera = engine.scene().FindObjectOfType<platform::Camera>();
    EXPECT_EQ(camera->backgroundColor, (platform::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    const auto& look = platform::RenderSettings::Current();
    EXPECT_EQ(look.fogColor, (platform::Color{0.4f, 0.5f, 0.6f, 1.0f}));
    EXPECT_EQ(look.ambientSkyColor, (platform::Color{0.7f, 0.8f, 0.9f, 1.0f}));
    EXPECT_EQ(look.ambientEquatorColor, (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    auto* lights = engine.scene().Find("Lights");
    // The count is asserted first because the next line takes the first child without looking.
    ASSERT_EQ(lights->transform().childCount(), 1);
    EXPECT_EQ(lights->transform().children()[0]->gameObject().name(), "Rig");
    // The level's holders: "Enemies" on the road, "EnemyGroups" at the spawn distance under the runtime
    // parent.
    platform::Transform* roadParent = engine.scene().Find("Road")->transform().children()[0];
    ASSERT_EQ(roadParent->childCount(), 1);
    EXPECT_EQ(roadParent->children()[0]->gameObject().name(), "Enemies");
    platform::Transform& runtime = engine.scene().Find("Runtime")->transform();
    ASSERT_EQ(runtime.childCount(), 1);
    EXPECT_EQ(runtime.children()[0]->gameObject().name(), "EnemyGroups");
    EXPECT_EQ(runtime.children()[0]->position(), (platform::Vector3{0.0f, 0.0f, 50.0f}));
}

// With no levels to play, the probes are the only events. Each pass buffers one and sends a
// different signal, after which the buffer must be empty and the lines written must have grown by
// exactly one.
TEST_F(GameManagerTest, ApplicationPauseResumeAndQuitSendTheBufferedEvents) {
    Load({GameConfigFile({})});
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        platform::Analytics::ReportEvent("probe", {});
        if (i == 0) engine.SendApplicationPause(true);
        if (i == 1) engine.SendApplicationPause(false);
        if (i == 2) engine.SendApplicationQuit();
        EXPECT_TRUE(platform::Analytics::buffered().empty()) << i;
        EXPECT_EQ(AnalyticsLines().size(), static_cast<std::size_t>(i + 1));
    }
}

TEST_F(GameManagerTest, PauseResumeAndResetProgressCommands) {
    LoadThreeLevels();
    ASSERT_TRUE(PlayLevels(2));
    EXPECT_EQ(SavedProgress().currentCumulativeLevel, 2);
    manager->PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // A fixed step changed during the pause must not survive it: resuming puts back 0.02 along
    // with the time scale.
    Time::SetFixedDeltaTime(0.05f);
    manager->ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    manager->ResetProgress();
    // A reset saves a default record, whatever had been reached before.
    EXPECT_EQ(SavedProgress(), Game::SaveLoad::GameProgress{});
}

TEST_F(GameManagerTest, MissingPoolManagerIsReportedAtCreation) {
    Load({GameConfigFile({})});
    // The scene's own manager must not have logged the message, or the check at the end would
    // prove nothing.
    EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "Pool manager not assigned"));
    auto& object = engine.scene().CreateObject("Other");
    // The component is added in code with none of its fields set, and the error is expected at
    // once, without a frame.
    object.AddComponent<GameManager>();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Pool manager not assigned"));
}

}  // namespace
