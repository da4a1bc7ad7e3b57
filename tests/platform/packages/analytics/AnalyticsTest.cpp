/*
 * Reports events to the static Analytics interface, then reads them back either from the buffer
 * through ToJsonLine or from the log file after SendBuffered. The Analytics state is static and
 * outlives a test, so the fixture resets it on both sides and gives it a folder and a fixed clock.
 * The cases cover the text of a line, the step from buffer to file, a file that cannot be written,
 * the change to a second log at the size limit, and agreement with the JSON library.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>
#include <vector>

#include "Game/SaveLoad/TempDataDirectory.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/packages/analytics/Analytics.h"

namespace {

namespace fs = std::filesystem;
using platform::Analytics;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        folder = game_test::TempDataDirectory::MakeUniqueFolder("analytics-test");
        fs::remove_all(folder);
        platform::Application::SetPersistentDataPath(folder.string());
        Analytics::Reset();
        // A fixed time lets the tests compare whole lines, timestamp included.
        Analytics::SetClock([] { return std::string("2026-01-01T00:00:00.000Z"); });
    }
    void TearDown() override {
        Analytics::Reset();
        platform::Application::SetPersistentDataPath({});
        fs::remove_all(folder);
        platform::Log::SetConsoleEnabled(true);
    }
    // Binary mode keeps the line ends as they were written. A missing file gives an empty string,
    // not an error.
    std::string File() const {
        std::ifstream in(folder / "analytics.jsonl", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
    platform::CaptureLogSink log;
};

TEST_F(AnalyticsTest, EventsKeepTheirParameterOrderAndTypes) {
    // The keys are deliberately out of alphabetical order, so a writer that sorted them would give
    // a, f, m, z and fail. The values carry their exact types so that each picks its own
    // alternative of the variant, and 0.5 is exact in binary, so it prints without extra digits.
    Analytics::ReportEvent("fps_stats",
                           {{"z", std::int32_t{3}}, {"a", true}, {"m", std::string("text")}, {"f", 0.5f}});
    EXPECT_EQ(Analytics::ToJsonLine(Analytics::buffered().at(0)),
              R"({"name":"fps_stats","parameters":{"z":3,"a":true,"m":"text","f":0.5},)"
              R"("timestamp":"2026-01-01T00:00:00.000Z"})");
}

TEST_F(AnalyticsTest, EachSendAppendsTheBufferedEventsAsLines) {
    Analytics::ReportEvent("one", {});
    Analytics::ReportEvent("two", {{"n", std::int32_t{2}}});
    EXPECT_FALSE(fs::exists(folder / "analytics.jsonl"));  // buffered until sent
    Analytics::SendBuffered();
    EXPECT_TRUE(Analytics::buffered().empty());
    Analytics::ReportEvent("three", {});
    Analytics::SendBuffered();
    Analytics::SendBuffered();  // nothing new
    // Comparing the whole file shows that the second send appended instead of overwriting, that
    // the empty third send added nothing, and that the last line ends in a newline too.
    EXPECT_EQ(File(), R"({"name":"one","parameters":{},"timestamp":"2026-01-01T00:00:00.000Z"})"
                      "\n"
                      R"({"name":"two","parameters":{"n":2},"timestamp":"2026-01-01T00:00:00.000Z"})"
                      "\n"
                      R"({"name":"three","parameters":{},"timestamp":"2026-01-01T00:00:00.000Z"})"
                      "\n");
}

TEST_F(AnalyticsTest, EventsStayBufferedWhileTheFileCannotBeWritten) {
    fs::create_directories(folder / "analytics.jsonl");  // a folder where the file should be
    Analytics::ReportEvent("one", {});
    Analytics::SendBuffered();
    EXPECT_EQ(Analytics::buffered().size(), 1u);
    // An assertion, because the next line indexes the first warning and needs it to exist.
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_NE(log.Texts(platform::LogLevel::Warning)[0].find("1 events stay buffered"), std::string::npos);
    // This works because the directory is still empty: fs::remove throws on one that has content.
    fs::remove(folder / "analytics.jsonl");
    // The event is not reported again, so what reaches the file now must come from the buffer kept
    // after the failed send.
    Analytics::SendBuffered();
    EXPECT_TRUE(Analytics::buffered().empty());
    EXPECT_NE(File().find(R"("name":"one")"), std::string::npos);
}

TEST_F(AnalyticsTest, AFullLogBecomesThePreviousOneSoTheLatestEventsAreKeptWithinTwiceTheLimit) {
    Analytics::SetLogLimit(1000);
    // The shortest line, 75 bytes without its newline. With three-digit numbers a line takes 78
    // bytes, so 12 of them (936 bytes) fit under the limit of 1000 and a 13th would not; the 200
    // events therefore change logs many times.
    const std::string line = R"({"name":"tick","parameters":{"n":0},"timestamp":"2026-01-01T00:00:00.000Z"})";
    for (int i = 0; i < 200; ++i) {
        Analytics::ReportEvent("tick", {{"n", std::int32_t{i}}});
        Analytics::SendBuffered();
        // Checked after each send, so a log may not pass the limit even briefly. file_size throws
        // when the file is missing, so each send must also leave a current log behind.
        EXPECT_LE(fs::file_size(folder / "analytics.jsonl"), 1000u);
    }
    const std::string current = File();
    EXPECT_NE(current.find(R"("n":199})"), std::string::npos);
    std::ifstream previousFile(folder / "analytics.1.jsonl", std::ios::binary);
    std::ostringstream previous;
    previous << previousFile.rdbuf();
    // The lower bound is 1000 - 75 = 925 bytes: a change of logs must keep roughly a full log of
    // history and not start again from nothing.
    EXPECT_GT(previous.str().size() + current.size(), 1000u - line.size());
    // Together the two logs hold an unbroken run of the latest events.
    std::istringstream lines(previous.str() + current);
    // -1 means that no line has been read yet. The run may begin at any number, since the oldest
    // events are dropped.
    int expected = -1;
    for (std::string l; std::getline(lines, l);) {
        // Skips the four characters of "n": and reads up to the closing brace. The "name" key does
        // not match, because its quote does not follow the n directly.
        const int n = std::stoi(l.substr(l.find(R"("n":)") + 4));
        if (expected >= 0) {
            EXPECT_EQ(n, expected);
        }
        expected = n + 1;
    }
    // One past the last event, 199. This also fails if no line was read at all, as expected would
    // still be -1.
    EXPECT_EQ(expected, 200);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
}

TEST_F(AnalyticsTest, SystemClockGivesAnIsoTimestamp) {
    // Takes away the fixture's fixed clock. The real time differs on each run, so only the shape
    // of the stamp is checked: 24 characters, as in 2026-01-01T00:00:00.000Z.
    Analytics::SetClock(nullptr);
    Analytics::ReportEvent("one", {});
    const std::string stamp = Analytics::buffered().at(0).timestamp;
    ASSERT_EQ(stamp.size(), 24u) << stamp;
    EXPECT_EQ(stamp[4], '-');
    EXPECT_EQ(stamp[10], 'T');
    EXPECT_EQ(stamp.back(), 'Z');
}

}  // namespace

TEST_F(AnalyticsTest, AParameterThatIsNotUtf8StillMakesALine) {
    // The byte FF cannot occur in UTF-8. The line must hold U+FFFD in its place, which is EF BF BD
    // in UTF-8.
    Analytics::ReportEvent("level_start", {{"level_name", std::string("Level\xFF")}});
    EXPECT_NE(Analytics::ToJsonLine(Analytics::buffered().at(0)).find("Level\xEF\xBF\xBD"),
              std::string::npos);
}

namespace {

// How the JSON library writes an event line: what the log's lines must equal byte for byte.
std::string LibraryLine(const platform::AnalyticsEvent& event) {
    // Starts as an empty object because a default JSON value is null, and an event without
    // parameters must give {}.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // Assigning by key makes a repeated key keep its first place and take its last value: n=1,
    // m=true, n=2.5 gives {"n":2.5,"m":true}.
    for (const auto& [key, value] : event.parameters)
        std::visit([&, &k = key](const auto& v) { parameters[k] = v; }, value);
    nlohmann::ordered_json line;
    line["name"] = event.name;
    line["parameters"] = std::move(parameters);
    line["timestamp"] = event.timestamp;
    // -1 asks for a single line without spaces, false leaves UTF-8 text unescaped, and replace
    // swaps broken bytes for U+FFFD where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

TEST_F(AnalyticsTest, LinesReadAsTheJsonLibraryWritesThem) {
    const float inf = std::numeric_limits<float>::infinity();
    // The library stores a float as a double, so 0.1f is written as 0.10000000149011612 and
    // ToJsonLine must show the same digits. NaN and infinity have no JSON number and become null.
    // 16777217 does not fit a float and is already 16777216 here. The texts cover escapes, control
    // characters, valid and broken UTF-8, and a key and an event name that need escaping
    // themselves.
    const std::vector<std::pair<std::string, platform::AnalyticsParameters>> events = {
        {"fps_stats",
         {{"a", 0.1f}, {"b", 0.5f}, {"c", 60.0f}, {"d", 1e20f}, {"e", 1e-7f}, {"f", 123456.7f}, {"g", -0.0f},
          {"h", 3.4028235e38f}, {"i", 1e-45f}, {"j", std::nanf("")}, {"k", -inf}, {"l", 1e15f}, {"m", 1e16f},
          {"n", 0.0001f}, {"o", 0.00001f}, {"p", 16777217.0f}}},
        {"ints", {{"zero", std::int32_t{0}}, {"min", std::int32_t{INT32_MIN}}, {"max", std::int32_t{INT32_MAX}},
                  {"yes", true}, {"no", false}}},
        {"texts", {{"plain", std::string("Level 1")}, {"empty", std::string()}, {"quote", std::string("a\"b")},
                   {"slash", std::string("a\\b/c")}, {"control", std::string("tab\there\x01\x7f")},
                   {"utf8", std::string("\xE5\x85\xB3\xE5\x8D\xA1 \xC3\xA9")}, {"broken", std::string("Level\xFF")},
                   {"k\xC3\xA9y \"quoted\"", std::int32_t{1}}}},
        {"repeated", {{"n", std::int32_t{1}}, {"m", true}, {"n", 2.5f}}},
        {"na\"me\n", {}},
    };
    for (const auto& [name, parameters] : events) {
        Analytics::ReportEvent(name, parameters);
        // Nothing is sent in this loop, so the buffer grows and its last entry is the event just
        // reported.
        const platform::AnalyticsEvent& event = Analytics::buffered().back();
        EXPECT_EQ(Analytics::ToJsonLine(event), LibraryLine(event)) << name;
    }
}
