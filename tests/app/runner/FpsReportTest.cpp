// runner fps-report: the frame-rate figures of an analytics log, per level.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/runner/FpsReport.h"
#include "app/runner/RunnerCommands.h"
#if !defined(__EMSCRIPTEN__)
#include "app/runner/RunnerProcess.h"
#endif

namespace runner {
namespace {

// Two levels; the second has a report from before any long-window sample (no slowest tenth), and the
// log ends in a line cut short by a crash.
const char* kLog =
    R"({"name":"level_start","parameters":{"level_number":3,"level_name":"Harbour"},"timestamp":"T"}
{"name":"fps_stats","parameters":{"fps_current_average":58.0,"fps_min10_average":50.0,"fps_min_short":41.0,"fps_min_long":55.0,"quality_min":80.0,"quality_average":90.0,"level_number":3,"wave_number":0,"time":31.0},"timestamp":"T"}
{"name":"fps_stats","parameters":{"fps_current_average":54.0,"fps_min10_average":48.0,"fps_min_short":39.5,"fps_min_long":52.0,"quality_min":70.0,"quality_average":80.0,"level_number":3,"wave_number":2,"time":61.0},"timestamp":"T"}
{"name":"level_finish","parameters":{"level_number":3,"result":"win"},"timestamp":"T"}
{"name":"level_start","parameters":{"level_number":4,"level_name":"Desert"},"timestamp":"T"}
{"name":"fps_stats","parameters":{"fps_current_average":0.0,"fps_min_short":30.0,"fps_min_long":3.4028235e38,"quality_min":100.0,"quality_average":100.0,"level_number":4,"wave_number":0,"time":95.0},"timestamp":"T"}
{"name":"fps_stats","parameters":{"fps_curr)";

TEST(FpsReport, SumsUpEachLevelsReportsAndSkipsWhatIsNotAnEvent) {
    std::istringstream log(kLog);
    const FpsReport report = BuildFpsReport(log, "session.jsonl");
    // Two reports for level 3 and one for level 4; the cut-off seventh line adds a warning, not a
    // report.
    EXPECT_EQ(report.reports, 3);
    ASSERT_EQ(report.warnings.size(), 1u);
    // The prefix is the name given to BuildFpsReport, and lines are counted from 1 over the whole
    // log, other events included.
    EXPECT_EQ(report.warnings[0], "session.jsonl:7: not an analytics event, skipped");
    std::istringstream rows(report.table);
    std::string header, harbour, desert;
    std::getline(rows, header);
    // Level 3 averages (58 + 54) / 2 = 56 and (50 + 48) / 2 = 49 for the slowest tenth. The lows
    // are the smaller of each pair, 39.5, 52 and 70, and the mean quality is (80 + 90) / 2 = 85.
    std::getline(rows, harbour);
    std::getline(rows, desert);
    EXPECT_NE(header.find("fps avg"), std::string::npos) << header;
    // level, name, reports, mean average, mean slowest tenth, lowest short and long, lowest and mean quality
    EXPECT_EQ(harbour, "3      Harbour                2     56.0     49.0      39.5     52.0        70.0        85.0");
    // A dash stands for a figure with no sample: fps_min10_average is absent from this report, and
    // fps_min_long holds the largest float, a minimum that was never lowered. The average of 0.0
    // is printed as it is.
    EXPECT_EQ(desert, "4      Desert                 1      0.0        -      30.0        -       100.0       100.0");
}

TEST(FpsReport, APositionalFileFillsItsSlotAndIsRequired) {
    const std::vector<Option> options{Option::Positional("file", "FILE"), Option::Text("content", "DIR")};
    std::string error;
    // The option takes "c" as its value, which leaves log.jsonl as the first free argument for the
    // FILE slot.
    const auto args = Arguments::Parse({"--content", "c", "log.jsonl"}, options, error);
    // The assertion stops the test here, since the next line dereferences the result.
    ASSERT_TRUE(args) << error;
    EXPECT_EQ(args->Text("file"), "log.jsonl");
    EXPECT_FALSE(Arguments::Parse({}, options, error));
    EXPECT_EQ(error, "FILE is missing");
    // "a" fills the only slot, so "b" is the argument complained about.
    EXPECT_FALSE(Arguments::Parse({"a", "b"}, options, error));
    EXPECT_EQ(error, "unexpected argument \"b\" (options start with --)");
    // A positional's name serves only for lookup through Text and is not accepted as an option.
    EXPECT_FALSE(Arguments::Parse({"--file", "a"}, options, error));
    EXPECT_EQ(error, "unknown option --file");
}

#if !defined(__EMSCRIPTEN__)
TEST(FpsReportCommand, PrintsTheTableOfALogAndFailsOnAMissingOne) {
    testing::Sandbox sandbox;
    std::ofstream(sandbox.path() / "session.jsonl") << kLog;
    const testing::Output run = sandbox.Run("runner fps-report session.jsonl");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("session.jsonl: 3 fps_stats reports"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Harbour"), std::string::npos) << run.out;
    // A skipped line is only a warning on the error stream; the exit code above stays 0.
    EXPECT_NE(run.err.find("warning: session.jsonl:7: not an analytics event, skipped"), std::string::npos);
    const testing::Output missing = sandbox.Run("runner fps-report nowhere.jsonl");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read \"nowhere.jsonl\""), std::string::npos) << missing.err;
}

TEST(FpsReportCommand, ASimsFixedFrameTimeDoesNotLowerTheQualityItReports) {
    testing::Sandbox sandbox;
    // 30 frames a second of game time, below the 60 the resolution keeps to; the first report comes
    // 30 s into the level.
    const testing::Output sim =
        sandbox.Run("runner sim --scene scenes/Main --seconds 32 --frame-time 0.0333333 --data-dir data");
    // Without a finished run there may be no log for the report to read, so the test stops here.
    ASSERT_EQ(sim.exitCode, 0) << sim.err;
    const testing::Output run = sandbox.Run("runner fps-report data/analytics.jsonl");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The leading newline ties the match to the start of a row. In 32 s only the report at 30 s
    // fits, hence one report; 1 / 0.0333333 gives the average of 30.0, and both quality columns
    // must stay at 100.0.
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\n1 +Level1 +1 +30\.0 .* 100\.0 +100\.0\n)")))
        << run.out;
}
#endif

}  // namespace
}  // namespace runner
