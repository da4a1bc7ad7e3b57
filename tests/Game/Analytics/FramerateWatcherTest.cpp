// Frame-rate statistics and their "fps_stats" report.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "Game/Analytics/FramerateWatcher.h"
#include "Game/SaveLoad/TempDataDirectory.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using Game::Analytics::FramerateWatcher;

class FramerateWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Analytics::Reset();
        watcher = &engine.scene().CreateObject("Fps").AddComponent<FramerateWatcher>();
    }
    void TearDown() override { platform::Analytics::Reset(); }

    // Reports sent so far, as parsed lines of the analytics log.
    std::vector<nlohmann::ordered_json> Reports() const {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream in(game_test::TempDataDirectory::Read(data / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    platform::Engine engine;
    game_test::TempDataDirectory data;
    FramerateWatcher* watcher = nullptr;
};

TEST_F(FramerateWatcherTest, ReportsEveryIntervalOfGameTimeWithItsParametersInOrder) {
    for (int i = 0; i < 29 * 32; ++i)
        engine.Frame(1.0f / 32.0f);
    EXPECT_TRUE(Reports().empty());
    for (int i = 0; i < 2 * 32; ++i)
        engine.Frame(1.0f / 32.0f);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["name"], "fps_stats");
    std::vector<std::string> keys;
    for (const auto& [key, value] : reports[0]["parameters"].items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"fps_current_average", "fps_min10_average", "fps_min_short",
                                              "fps_min_long", "quality_min", "quality_average",
                                              "level_number", "wave_number", "time"}));
    EXPECT_EQ(reports[0]["parameters"]["quality_min"], 100.0f);
    EXPECT_NEAR(reports[0]["parameters"]["fps_current_average"].get<float>(), 32.0f, 0.01f);
    EXPECT_GT(reports[0]["parameters"]["time"].get<float>(), 30.0f);
}

TEST_F(FramerateWatcherTest, ResetPutsTheNextReportAFullIntervalAway) {
    for (int i = 0; i < 20 * 32; ++i)
        engine.Frame(1.0f / 32.0f);
    watcher->ResetStats();
    for (int i = 0; i < 29 * 32; ++i)
        engine.Frame(1.0f / 32.0f);
    EXPECT_TRUE(Reports().empty());
    for (int i = 0; i < 2 * 32; ++i)
        engine.Frame(1.0f / 32.0f);
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(FramerateWatcherTest, AFrameLongerThanTwoSecondsLeavesTheSmoothedRateAlone) {
    engine.Frame(3.0f);
    for (int i = 0; i < 29; ++i)
        engine.Frame(1.0f / 60.0f);
    EXPECT_NEAR(watcher->GetAverageFramerate(), 60.0f, 0.01f);  // 60 before the long frame, 60 after
}

}  // namespace
