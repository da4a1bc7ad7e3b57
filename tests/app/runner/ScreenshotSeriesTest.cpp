// runner screenshot --count N --every E: a numbered series of pictures of play going on, each at the game
// time it names; --bot plays on past the level-ups and level ends a designer wants pictures of.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "app/runner/RunnerProcess.h"

namespace runner::testing {
namespace {

TEST(ScreenshotCommand, ACountWritesNumberedPicturesOfPlayGoingOn) {
    Sandbox sandbox;
    const Output run = sandbox.Run(
        "runner screenshot --scene scenes/Demo --seconds 0.2 --count 3 --every 0.5 --width 96 --height 160 "
        "--out shot.png");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* name : {"shot-000.png", "shot-001.png", "shot-002.png"})
        EXPECT_TRUE(fs::exists(sandbox.path() / name)) << name;
    EXPECT_FALSE(fs::exists(sandbox.path() / "shot.png"));
    EXPECT_NE(Sandbox::Read(sandbox.path() / "shot-000.png"), Sandbox::Read(sandbox.path() / "shot-002.png"))
        << "the scene moves between the pictures";
    EXPECT_NE(run.out.find("shot-000.png ... shot-002.png 96x160 at 0.20, 0.70, 1.20 s of game time"),
              std::string::npos)
        << run.out;
}

// The game time of each picture, from the summary line.
std::vector<double> PictureTimes(const Output& run) {
    std::smatch match;
    std::vector<double> times;
    if (!std::regex_search(run.out, match, std::regex(" at ([0-9., ]+) s of game time"))) return times;
    std::istringstream list(match[1].str());
    for (std::string time; std::getline(list, time, ',');)
        times.push_back(std::stod(time));
    return times;
}

TEST(ScreenshotCommand, TheBotPlaysOnPastTheFirstLevelUpWhereTheGameStandsWithoutIt) {
    Sandbox sandbox;
    // A level-up in the first frame.
    const std::string series = "runner screenshot --scene scenes/Main --give-xp 30 --seconds 3 --count 2 --every 1 "
                               "--width 96 --height 160 --out shot.png";
    const Output still = sandbox.Run(series);
    ASSERT_EQ(still.exitCode, 0) << still.err;
    const std::vector<double> stillTimes = PictureTimes(still);
    ASSERT_EQ(stillTimes.size(), 2u) << still.out;
    EXPECT_LT(stillTimes[0], 0.1) << "the game stands at the level-up's cards";
    EXPECT_EQ(stillTimes[0], stillTimes[1]);

    const Output bot = sandbox.Run(series + " --bot");
    ASSERT_EQ(bot.exitCode, 0) << bot.err;
    const std::vector<double> botTimes = PictureTimes(bot);
    ASSERT_EQ(botTimes.size(), 2u) << bot.out;
    EXPECT_GT(botTimes[0], stillTimes[0]) << bot.out;
    EXPECT_NEAR(botTimes[0], 3.0, 0.1) << bot.out;
    EXPECT_NEAR(botTimes[1] - botTimes[0], 1.0, 0.05) << bot.out;
}

TEST(ScreenshotCommand, UntilTheLevelEndStopsAtTheLevelEndPanel) {
    Sandbox sandbox;
    // The game's content with a first level of no waves, which ends in its first frame.
    fs::copy(fs::path(RUNNER_SOURCE_DIR) / "content", sandbox.path() / "content", fs::copy_options::recursive);
    const fs::path level = sandbox.path() / "content/configs/levels/Level1.json";
    nlohmann::json empty = nlohmann::json::parse(Sandbox::Read(level));
    empty["waves"] = nlohmann::json::array();
    std::ofstream(level) << empty.dump();
    const std::string line = "runner screenshot --content content --scene scenes/Main --seconds 2 --width 96 "
                             "--height 160 --out end.png --until-level-end";
    for (const std::string bot : {"", " --bot"}) {
        const Output run = sandbox.Run(line + bot);
        ASSERT_EQ(run.exitCode, 0) << bot << run.err;
        EXPECT_TRUE(fs::exists(sandbox.path() / "end.png"));
        const std::vector<double> times = PictureTimes(run);
        ASSERT_EQ(times.size(), 1u) << run.out;
        EXPECT_LT(times[0], 0.1) << "the panel of the first frame, kept open for the picture" << bot;
    }
    // The real first level does not end within two seconds.
    const Output none = sandbox.Run("runner screenshot --scene scenes/Main --seconds 2 --out end.png --until-level-end");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("no level end within 2.00 s"), std::string::npos) << none.err;
}

}  // namespace
}  // namespace runner::testing

#endif
