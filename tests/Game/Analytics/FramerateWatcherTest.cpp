// Frame-rate statistics and their "fps_stats" report.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "Game/Analytics/FramerateWatcher.h"
#include "Game/SaveLoad/TempDataDirectory.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/dynres/DynamicResolution.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using Game::Analytics::FramerateWatcher;

// Sets one authored field by its name, as content would.
template <class T>
struct AuthoredField {
    const char* name;
    T value;
    template <class F>
    void operator()(const char* field, F& target) {
        // The watcher passes each of its fields with its own type, so the assignment must compile
        // only where the types are identical. A field with the right name but another type is
        // silently left alone.
        if constexpr (std::is_same_v<F, T>) {
            if (std::string_view(field) == name) target = value;
        }
    }
};

class FramerateWatcherTest : public ::testing::Test {
protected:
    // Analytics state is static and outlives a test, so it is cleared on both sides; otherwise one
    // test's reports could show up in another's count.
    void SetUp() override {
        platform::Analytics::Reset();
        watcher = &engine.scene().CreateObject("Fps").AddComponent<FramerateWatcher>();
    }
    void TearDown() override { platform::Analytics::Reset(); }

    // Reports sent so far, as parsed lines of the analytics log.
    std::vector<nlohmann::ordered_json> Reports() const {
        // The log holds one JSON object per line and is read afresh on each call. The ordered
        // variant keeps the keys as written, which the check of the parameter order depends on.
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
    // A step of 1/32 s is exact in binary, so 29 * 32 frames add up to exactly 29 s with no drift.
    // The report must still be absent here and present after two more seconds, at 31 s.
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
    // No dynamic resolution is assigned in this test, and the quality then counts as 100 percent.
    EXPECT_EQ(reports[0]["parameters"]["quality_min"], 100.0f);
    EXPECT_NEAR(reports[0]["parameters"]["fps_current_average"].get<float>(), 32.0f, 0.01f);
    EXPECT_GT(reports[0]["parameters"]["time"].get<float>(), 30.0f);
}

TEST_F(FramerateWatcherTest, ResetPutsTheNextReportAFullIntervalAway) {
    for (int i = 0; i < 20 * 32; ++i)
        engine.Frame(1.0f / 32.0f);
    // Without the reset a report would fall due about 10 s later. With it, 29 more seconds stay
    // silent although 49 s have passed in all, and the report arrives by 31 s after the reset.
    watcher->ResetStats();
    for (int i = 0; i < 29 * 32; ++i)
        engine.Frame(1.0f / 32.0f);
    EXPECT_TRUE(Reports().empty());
    for (int i = 0; i < 2 * 32; ++i)
        engine.Frame(1.0f / 32.0f);
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(FramerateWatcherTest, AFrameLongerThanTwoSecondsLeavesTheSmoothedRateAlone) {
    // Counted plainly, 30 frames in about 3.48 s would give roughly 8.6 frames per second, far
    // outside the tolerance below.
    engine.Frame(3.0f);
    for (int i = 0; i < 29; ++i)
        engine.Frame(1.0f / 60.0f);
    EXPECT_NEAR(watcher->GetAverageFramerate(), 60.0f, 0.01f);  // 60 before the long frame, 60 after
}

// Runs frames at `fps` until game time reaches `until`.
void RunUntil(platform::Engine& engine, float fps, float until) {
    // Stopping half a frame early keeps float rounding in the summed time from adding or losing a
    // frame. At 60 fps and a target of 7.9 s the loop ends after 474 frames. Time is absolute, so
    // successive calls with growing targets continue from one another.
    while (platform::Time::time() < until - 0.5f / fps)
        engine.Frame(1.0f / fps);
}

TEST_F(FramerateWatcherTest, SteadySixtyGivesSixtyEverywhereAndTheFirstLongSampleAfterFourSeconds) {
    // Reports fall due at about 3.9 s and 7.8 s, one on each side of the first four-second sample.
    AuthoredField<float> interval{"_analyticsSendingInterval", 3.9f};
    watcher->Fields(interval);
    RunUntil(engine, 60.0f, 7.9f);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    const auto& early = reports[0]["parameters"];
    EXPECT_EQ(early["fps_current_average"], 0.0f) << "no long-window sample before 4 s";
    // With no sample yet the key is missing altogether, while the current average is sent as 0.
    EXPECT_FALSE(early.contains("fps_min10_average"));
    EXPECT_NEAR(early["fps_min_short"].get<float>(), 60.0f, 1e-3f);
    const auto& later = reports[1]["parameters"];
    EXPECT_NEAR(later["fps_current_average"].get<float>(), 60.0f, 1e-3f);
    EXPECT_NEAR(later["fps_min10_average"].get<float>(), 60.0f, 1e-3f);
    EXPECT_NEAR(later["fps_min_long"].get<float>(), 60.0f, 1e-3f);
    EXPECT_NEAR(watcher->GetAverageFramerate(), 60.0f, 1e-3f);
}

struct SlowestTenthCase {
    const char* name;
    std::vector<float> sampleRates;  // one long-window sample of each, in this order
    float expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const SlowestTenthCase& c, std::ostream* out) {
    *out << c.name;
}

class FramerateWatcherSlowestTenth : public FramerateWatcherTest,
                                     public ::testing::WithParamInterface<SlowestTenthCase> {};

TEST_P(FramerateWatcherSlowestTenth, ReportsTheMeanOfTheSlowestTenthOfTheLongSamples) {
    // Each rate is held for one four-second window, so sample i covers the time from 4i to 4(i +
    // 1). With five rates the interval is 21 s and the run ends at 21.5 s: late enough for one
    // report, too early for a second, and too short after 20 s to complete another sample.
    const auto& rates = GetParam().sampleRates;
    // The report falls due just after the last sample.
    AuthoredField<float> interval{"_analyticsSendingInterval", 4.0f * static_cast<float>(rates.size()) + 1.0f};
    watcher->Fields(interval);
    for (std::size_t i = 0; i < rates.size(); ++i)
        RunUntil(engine, rates[i], 4.0f * static_cast<float>(i + 1));
    RunUntil(engine, 60.0f, 4.0f * static_cast<float>(rates.size()) + 1.5f);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    // One frame more or less in a four-second window shifts its rate by 0.25, which this tolerance
    // covers.
    EXPECT_NEAR(reports[0]["parameters"]["fps_min10_average"].get<float>(), GetParam().expected, 0.3f);
}

// Since 7 and 25 share no factor, this yields each rate from 20 to 44 exactly once but out of
// order: 20, 27, 34, 41, 23 and so on. A watcher that took the first samples instead of the
// slowest would fail.
std::vector<float> TwentyFiveRates() {
    std::vector<float> rates;
    for (int i = 0; i < 25; ++i)
        rates.push_back(20.0f + static_cast<float>((i * 7) % 25));
    return rates;
}

// A tenth of 25 samples is cut down to two, giving (20 + 21) / 2 = 20.5; three would give 21. A
// tenth of five is less than one, yet one sample is still used, the slowest, 25. The case names
// become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Samples, FramerateWatcherSlowestTenth,
                         ::testing::Values(SlowestTenthCase{"TwentyFive", TwentyFiveRates(), 20.5f},
                                           SlowestTenthCase{"Five", {30.0f, 25.0f, 40.0f, 35.0f, 28.0f}, 25.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FramerateWatcherTest, QualityIsTheRenderScaleOfTheDynamicResolutionInPercent) {
    auto& resolution = engine.scene().CreateObject("Resolution").AddComponent<platform::DynamicResolution>();
    resolution.SetScale(0.7f);
    // The value has to be an ObjRef, not a plain pointer, because the visitor only assigns to a
    // field of exactly its own type.
    AuthoredField<platform::ObjRef<platform::DynamicResolution>> source{"_dynamicResolution", &resolution};
    watcher->Fields(source);
    EXPECT_NEAR(watcher->GetQuality(), 70.0f, 1e-3f);
    RunUntil(engine, 32.0f, 31.0f);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0]["parameters"]["quality_min"].get<float>(), 70.0f, 1e-3f);
    EXPECT_NEAR(reports[0]["parameters"]["quality_average"].get<float>(), 70.0f, 1e-3f);
}

}  // namespace
