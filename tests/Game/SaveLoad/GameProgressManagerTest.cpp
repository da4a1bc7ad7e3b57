// The live progress record: its updates at level start and end, the "level_start" and "level_finish"
// events with every parameter, and when the file is written.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <type_traits>

#include "Game/SaveLoad/GameProgressManager.h"
#include "Game/SaveLoad/GameProgressSerializer.h"
#include "TempDataDirectory.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/packages/savegame/SaveGame.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using Game::SaveLoad::GameProgress;
using Game::SaveLoad::GameProgressManager;
using Game::SaveLoad::GameProgressSerializer;

// One object with a manager and its serializer, as in the game scene; the manager's reference is set through
// its authored field list.
class GameProgressManagerTest : public ::testing::Test {
protected:
    // A visitor for the manager's field list: Fields calls it with the name and a reference for
    // each field.
    struct SetSerializer {
        GameProgressSerializer* serializer;
        template <class F>
        void operator()(const char* name, F& field) {
            // Decided at compile time, as the call is built for each field type and the assignment
            // would not compile for most others. The name then picks the right field among those
            // of the same type.
            if constexpr (std::is_same_v<F, platform::ObjRef<GameProgressSerializer>>) {
                if (std::string(name) == "_progressSerializer") field = serializer;
            }
        }
    };

    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        platform::Analytics::Reset();
        // A fixed clock makes the timestamp known, so whole lines of the event file can be
        // compared as text.
        platform::Analytics::SetClock([] { return std::string("T"); });
        auto& object = engine.scene().CreateObject("Progress");
        serializer = &object.AddComponent<GameProgressSerializer>();
        manager = &object.AddComponent<GameProgressManager>();
        SetSerializer set{serializer};
        // The reference must be set before LoadProgress, which reads the record through the
        // serializer.
        manager->Fields(set);
        manager->LoadProgress();
    }
    void TearDown() override {
        // The analytics state is shared by the whole program and would otherwise carry this test's
        // clock into the next one.
        platform::Analytics::Reset();
        platform::Log::SetConsoleEnabled(true);
    }

    // Advances game time to about `seconds` in frames of 0.1 s.
    void RunTo(float seconds) {
        // `seconds` is a point in game time, not a length. Stopping within half a frame of it
        // keeps the summed rounding of many 0.1 s steps from adding or dropping a frame. It must
        // not be called while the time scale is 0, as the loop would not end.
        while (platform::Time::time() + 0.05f < seconds)
            engine.Frame(0.1f);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        // Reads the file anew on each call. A level that is started and finished adds two lines,
        // so the first level's finish is at index 1.
        std::istringstream in(game_test::TempDataDirectory::Read(data / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
    game_test::TempDataDirectory data;
    GameProgressSerializer* serializer = nullptr;
    GameProgressManager* manager = nullptr;
};

TEST_F(GameProgressManagerTest, FirstRunStartsFromANewRecordWithoutWritingOrLogging) {
    // Level, loop and played level count from 1, while the wave starts from 0.
    EXPECT_EQ(manager->CumulativeLevel(), 1);
    EXPECT_EQ(manager->PlayedLoopCount(), 1);
    EXPECT_EQ(manager->PlayedLevelCount(), 1);
    EXPECT_EQ(manager->LastWaveId(), 0);
    EXPECT_EQ(manager->CurrentLevelProgress(), 0.0f);
    EXPECT_EQ(manager->CurrentLevelName(), "");
    EXPECT_FALSE(std::filesystem::exists(data / "RunnerProgress"));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(GameProgressManagerTest, LevelStartReportsEveryParameterAndLogs) {
    manager->OnLevelStarted("Forest");
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{
            R"({"name":"level_start","parameters":{"level_number":1,"level_name":"Forest",)"
            R"("level_count":1,"level_loop":1,"level_random":false,"level_type":"normal"},"timestamp":"T"})"}));
    EXPECT_EQ(manager->CurrentLevelName(), "Forest");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Level Forest started"));
    EXPECT_FALSE(
        std::filesystem::exists(data / "RunnerProgress"));  // a level start only changes the live record
}

TEST_F(GameProgressManagerTest, WinReportsEveryParameterThenAdvancesAndSaves) {
    // The level starts well after time 0, so a level time taken from the clock itself would come
    // out as 73 and not 62.
    RunTo(10.9f);
    manager->OnLevelStarted("Forest");
    manager->OnWaveStarted(0);
    // 73.2 - 10.9 = 62.3 s of play, reported as whole seconds.
    RunTo(73.2f);
    manager->OnLevelSuccess();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The level numbers here are still 1: the event is sent before the record moves on to 2. In
    // the other order the finish would name a different level than its start. A win reports
    // progress 100 although none was set.
    EXPECT_EQ(lines[1], R"({"name":"level_finish","parameters":{"level_number":1,"level_name":"Forest",)"
                        R"("level_count":1,"level_loop":1,"level_random":false,"level_type":"normal",)"
                        R"("result":"win","time":62,"progress":100,"wave_number":0},"timestamp":"T"})");
    EXPECT_EQ(manager->CumulativeLevel(), 2);
    EXPECT_EQ(manager->PlayedLevelCount(), 2);
    // Loaded from the file and not taken from the manager, to show that the raised counters were
    // written.
    const GameProgress saved = serializer->Load();
    EXPECT_EQ(saved.currentCumulativeLevel, 2);
    EXPECT_EQ(saved.totalPlayedLevelCount, 2);
    EXPECT_EQ(saved.lastLevelName, "Forest");
}

TEST_F(GameProgressManagerTest, LossReportsTheTruncatedProgressAndKeepsTheLevel) {
    manager->OnLevelStarted("Forest");
    manager->OnWaveStarted(2);
    // 66.67 percent, which is cut to 66; rounding would give 67.
    manager->SetCurrentLevelProgress(2.0f / 3.0f);
    manager->OnLevelFailed();
    const auto event = platform::SaveGame::Json::parse(Lines().at(1));
    EXPECT_EQ(event["parameters"]["result"], "lose");
    EXPECT_EQ(event["parameters"]["progress"], 66);
    EXPECT_EQ(event["parameters"]["wave_number"], 2);
    // After a loss the same level is played again, but the attempt still counts as one played.
    EXPECT_EQ(manager->CumulativeLevel(), 1);
    EXPECT_EQ(manager->PlayedLevelCount(), 2);
    EXPECT_EQ(serializer->Load().totalPlayedLevelCount, 2);
}

TEST_F(GameProgressManagerTest, LossProgressBeyondTheIntegerRangeIsReportedAtItsEnds) {
    struct Case {
        float progress;
        std::int64_t reported;
    };
    // Converting a float outside the range of int is undefined in C++, so the value has to be
    // limited first. 1e10 times 100 is far above the top end, and a NaN, which is neither above
    // nor below, becomes 0.
    const Case cases[] = {{std::numeric_limits<float>::infinity(), 2147483647},
                          {-std::numeric_limits<float>::infinity(), -2147483648LL},
                          {1e10f, 2147483647},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    std::size_t line = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        manager->OnLevelStarted("Forest");
        manager->SetCurrentLevelProgress(c.progress);
        manager->OnLevelFailed();
        // Each round adds a start and a finish, so its finish is at index 1, 3, 5 and then 7.
        line += 2;
        const auto event = platform::SaveGame::Json::parse(Lines().at(line - 1));
        EXPECT_EQ(event["parameters"]["progress"].get<std::int64_t>(), c.reported);
    }
}

TEST_F(GameProgressManagerTest, LossBeforeTheFirstRunReportsThePreviousLevelsProgress) {
    manager->OnLevelStarted("A");
    manager->SetCurrentLevelProgress(1.0f);
    manager->OnLevelSuccess();
    manager->OnLevelStarted("B");
    // No progress was set for B and starting it does not clear the old value, so A's 1.0 is
    // reported as 100.
    manager->OnLevelFailed();
    const auto event = platform::SaveGame::Json::parse(Lines().at(3));
    EXPECT_EQ(event["parameters"]["progress"], 100);
    EXPECT_EQ(event["parameters"]["level_name"], "B");
    // The win on A raised both the level number and the count to 2 before B started.
    EXPECT_EQ(event["parameters"]["level_number"], 2);
    EXPECT_EQ(event["parameters"]["level_count"], 2);
}

TEST_F(GameProgressManagerTest, PausedTimeIsNotCountedInTheLevelTime) {
    manager->OnLevelStarted("A");
    RunTo(4.5f);
    platform::Time::SetTimeScale(0.0f);
    // 10 s of frames in which game time stands still; counted in, they would make the level time
    // 14.
    for (int i = 0; i < 100; ++i)
        engine.Frame(0.1f);
    platform::Time::SetTimeScale(1.0f);
    manager->OnLevelSuccess();
    EXPECT_EQ(platform::SaveGame::Json::parse(Lines().at(1))["parameters"]["time"], 4);  // 4.5 s of play
}

TEST_F(GameProgressManagerTest, LoopRiseAndResetWriteTheFileAtOnce) {
    manager->IncreaseLoopNumber();
    // Read back straight after the call, with no level finished in between, so the call itself
    // must have saved.
    EXPECT_EQ(serializer->Load().currentLoopNumber, 2);
    manager->OnLevelStarted("A");
    manager->OnLevelSuccess();
    manager->ResetProgressCompletely();
    // The file holds a whole new record, with the loop number and the last level name reset as
    // well as the level.
    EXPECT_EQ(serializer->Load(), GameProgress{});
    EXPECT_EQ(manager->CumulativeLevel(), 1);
}

TEST_F(GameProgressManagerTest, CountersAtTheLargestValueStayThereInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    GameProgress full;
    full.currentCumulativeLevel = kMax;
    full.currentLoopNumber = kMax;
    full.totalPlayedLevelCount = kMax;
    // The levels below use this same name, so the name stays equal too and the records can be
    // compared as a whole.
    full.lastLevelName = "A";
    serializer->Save(full);
    // Takes the full counters from the file into the live record, which is where the calls below
    // raise them.
    manager->LoadProgress();
    manager->OnLevelStarted("A");
    // A win that ends the loop raises all three counters at once; the loss and the loop call below
    // then try the played count and the loop number again. Adding 1 to the largest int would be
    // undefined behaviour.
    manager->OnLevelSuccess(true);
    manager->OnLevelStarted("A");
    manager->OnLevelFailed();
    manager->IncreaseLoopNumber();
    EXPECT_EQ(serializer->Load(), full);
    EXPECT_EQ(manager->CumulativeLevel(), kMax);
}

TEST_F(GameProgressManagerTest, AWinThatFinishesTheLoopRaisesTheLoopNumberInTheSameSave) {
    manager->OnLevelStarted("Last");
    manager->OnLevelSuccess(true);
    const auto event = platform::SaveGame::Json::parse(Lines().at(1));
    // The event is written before the loop number rises, as with the level number.
    EXPECT_EQ(event["parameters"]["level_loop"], 1);  // the loop the level was played in
    const GameProgress saved = serializer->Load();
    // No separate call to IncreaseLoopNumber was made; passing true with the win is enough to
    // raise the loop and have it in the file.
    EXPECT_EQ(saved.currentLoopNumber, 2);
    EXPECT_EQ(saved.currentCumulativeLevel, 2);
    EXPECT_EQ(manager->PlayedLoopCount(), 2);
}

}  // namespace
