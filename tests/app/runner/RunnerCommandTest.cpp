// The runner's commands run as a new user runs them: the built program, in a folder and a home of its own.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "app/runner/RunnerProcess.h"

namespace runner::testing {
namespace {

// Runs the runner's commands through a sandbox and judges them by exit code, the two output
// streams and the files left behind. Small helpers pick values out of the printed text, such as
// the data folder here, and give an empty string when nothing matches. One helper writes an edited
// copy of the game's content so that a death comes early. Each test has its own sandbox, which is
// deleted when the test ends, so files must be checked before then.
std::string FreshFolderOf(const Output& run) {
    std::smatch match;
    const std::regex named("saved data goes to a fresh folder, ([^,]+), removed at exit");
    return std::regex_search(run.err, match, named) ? match[1].str() : std::string();
}

TEST(SimCommand, PlaysTheGameSceneInAFreshDataFolderSoTwoRunsPrintTheSame) {
    Sandbox sandbox;
    const std::string line = "runner sim --seconds 3 --scene scenes/Main --seed 4";
    const Output first = sandbox.Run(line);
    const Output second = sandbox.Run(line);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("level=1"), std::string::npos) << first.out;
    // Only standard output is compared: the error stream names the data folder, which differs
    // between the runs.
    EXPECT_EQ(first.out, second.out);
    const std::string folder = FreshFolderOf(first);
    // An empty name has to stop the test here, because the check below that the folder no longer
    // exists would pass for an empty path too.
    ASSERT_FALSE(folder.empty()) << first.err;
    EXPECT_NE(folder, FreshFolderOf(second));
    EXPECT_FALSE(fs::exists(folder)) << "the fresh folder is removed at exit";
    EXPECT_FALSE(fs::exists(sandbox.savedData())) << "the player's saved data is left alone";
}

TEST(SimCommand, KeepsTheDataFolderThatIsNamed) {
    Sandbox sandbox;
    // The folder is named once by option and once by environment variable. The sandbox clears
    // RUNNER_DATA_DIR before it starts the shell, so only the line itself can set it. The relative
    // name lands in the sandbox, where the line runs.
    for (const std::string line : {"runner sim --seconds 1 --scene scenes/Main --data-dir kept",
                                   "RUNNER_DATA_DIR=kept runner sim --seconds 1 --scene scenes/Main"}) {
        // Removes what the first pass wrote, so the file found below must come from the current
        // run.
        fs::remove_all(sandbox.path() / "kept");
        const Output run = sandbox.Run(line);
        ASSERT_EQ(run.exitCode, 0) << line << "\n" << run.err;
        EXPECT_NE(run.err.find("saved data goes to kept"), std::string::npos) << run.err;
        EXPECT_TRUE(fs::exists(sandbox.path() / "kept" / "analytics.jsonl")) << line;
        EXPECT_FALSE(fs::exists(sandbox.savedData()));
    }
}

// The game's content with only its fourth level and a hero of 20 health that never regenerates: standing
// still it dies within seconds of the first enemies' arrival, about 10 s into the level.
void WriteFrailContent(const Sandbox& sandbox) {
    // The edits below go to a copy, so the source tree's content stays unchanged for the other
    // tests.
    fs::copy(fs::path(RUNNER_SOURCE_DIR) / "content", sandbox.path() / "content", fs::copy_options::recursive);
    const fs::path heroFile = sandbox.path() / "content/configs/HeroSettings.json";
    nlohmann::json hero = nlohmann::json::parse(Sandbox::Read(heroFile));
    // 100 - 80 gives the 20 health that the status line later shows as hp=20/20.
    hero["baseParameters"]["maxHealth"] = -80;  // the hero's running total of upgrades adds its own 100
    hero["baseParameters"]["regenerationPerSec"] = 0;
    std::ofstream(heroFile) << hero.dump();
    const fs::path gameFile = sandbox.path() / "content/configs/GameConfig.json";
    nlohmann::json game = nlohmann::json::parse(Sandbox::Read(gameFile));
    // With a single entry in the list, this level is played as the first one, so the output says
    // level=1.
    game["levels"] = {"configs/levels/Level4"};
    std::ofstream(gameFile) << game.dump();
}

// What a status line says of one field ("time", "hp"), or "" when it has none.
std::string Field(const std::string& line, const std::string& name) {
    std::smatch match;
    // The name must start the line or follow a space, so "time" does not match inside a longer
    // name that ends in it. That boundary is group 1, hence the value is group 2: "wave=0
    // hp=20/20" gives "20/20" for "hp".
    return std::regex_search(line, match, std::regex("(^| )" + name + "=(\\S+)")) ? match[2].str() : std::string();
}

TEST(SimCommand, AHeroThatDiesIsToldRestartsByTheDeathScreenAndTheRunReplaysAlike) {
    Sandbox sandbox;
    WriteFrailContent(sandbox);
    const Output run = sandbox.Run(
        "runner sim --content content --scene scenes/Main --seconds 40 --frame-time 0.0333333 --seed 3 --record run.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> died, after;  // the death lines, and the status line that follows each
    std::string line, summary;
    bool wasDeath = false;
    while (std::getline(lines, line)) {
        // The flag still describes the previous line here and is updated just below. Swapping the
        // two steps would store the death line itself as the line that follows it.
        if (wasDeath) after.push_back(line);
        wasDeath = line.rfind("died: ", 0) == 0;
        if (wasDeath) died.push_back(line);
        if (line.rfind("summary: ", 0) == 0) summary = line;
    }
    ASSERT_FALSE(died.empty()) << run.out;
    // The sizes differ when a death is the last line printed, which would leave after[0] or a
    // later entry without a partner.
    ASSERT_EQ(after.size(), died.size()) << run.out;
    EXPECT_TRUE(std::regex_search(died[0], std::regex(R"(^died: time=[0-9.]+ level=1 wave=[1-9] deaths=1: the hero died)")))
        << died[0];
    // The death screen's restart was tapped: the next second plays on from a restarted level, whose first
    // wave has not started yet, with a hero at full health.
    const double diedAt = std::stod(Field(died[0], "time"));
    // Time does not start over with the level: it passes the time of death while the wave is back
    // at 0.
    EXPECT_GT(std::stod(Field(after[0], "time")), diedAt) << after[0];
    EXPECT_EQ(Field(after[0], "level"), "1") << after[0];
    EXPECT_EQ(Field(after[0], "wave"), "0") << after[0];
    EXPECT_EQ(Field(after[0], "hp"), "20/20") << after[0];
    EXPECT_EQ(Field(summary, "deaths"), std::to_string(died.size())) << summary;
    // A run stuck at the death screen would fail here. A death at 12 s, for example, needs a
    // summary time above 27 s, which the 40 s asked for leave room for.
    EXPECT_GT(std::stod(Field(summary, "time")), diedAt + 15.0) << "game time runs on after a death: " << summary;

    // The recorded run, death and restart included, plays back to the same state.
    std::smatch state;
    ASSERT_TRUE(std::regex_search(run.err, state, std::regex("final state ([0-9a-f]{16})"))) << run.err;
    // The edited content has to be named again, as a replay is refused when the content is not
    // what it was recorded with.
    const Output replayed = sandbox.Run("runner replay run.json --content content");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("final state " + state[1].str() + " matches the recording"), std::string::npos)
        << replayed.out;
}

TEST(ResetProgressCommand, ResetsTheGameScenesProgressFromTheStartScene) {
    Sandbox sandbox;
    const Output run = sandbox.Run("runner reset-progress");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Unlike a sim run, this command writes to the player's own saved data, which in the sandbox
    // lies under its private home.
    EXPECT_TRUE(fs::exists(sandbox.savedData() / "RunnerProgress")) << run.out;
    EXPECT_NE(run.out.find((sandbox.savedData() / "RunnerProgress").string()), std::string::npos) << run.out;
}

TEST(ResetProgressCommand, SaysHowToNameTheSceneWhenNoneHoldsTheGame) {
    Sandbox sandbox;
    const Output run = sandbox.Run("runner reset-progress --scene scenes/Demo");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("the scene scenes/Demo has no GameManager"), std::string::npos) << run.err;
    // A failed reset must leave no progress file behind.
    EXPECT_FALSE(fs::exists(sandbox.savedData() / "RunnerProgress"));
}

TEST(Runner, AMissingSceneIsOneErrorThatListsTheScenes) {
    Sandbox sandbox;
    const Output run = sandbox.Run("runner sim --seconds 1 --scene scenes/Nowhere");
    EXPECT_EQ(run.exitCode, 1);
    const std::regex one(
        "error: there is no scene \"scenes/Nowhere\" in [^\\n]*\\(its scenes: [^)]*scenes/Main");
    EXPECT_TRUE(std::regex_search(run.err, one)) << run.err;
    // Searches again from one character past the first hit. That there is a first hit at all is
    // proved by the pattern above.
    EXPECT_EQ(run.err.find("scenes/Nowhere", run.err.find("scenes/Nowhere") + 1), std::string::npos)
        << "named once: " << run.err;
}

TEST(Runner, AnOptionErrorNamesTheOptionAndShowsTheUsage) {
    Sandbox sandbox;
    const Output run = sandbox.Run("runner sim --seconds -1");
    // A wrong option gives exit code 2, while a command that fails for another reason, such as a
    // missing scene, gives 1.
    EXPECT_EQ(run.exitCode, 2);
    // The whole error stream is compared, so one extra line of logging breaks this test.
    EXPECT_EQ(run.err,
              "runner sim: option --seconds: expected a number from 0 to 86400, found \"-1\"\n"
              "usage: runner sim [--seconds S] [--seed N] [--frame-time T] [--scene PATH] [--record FILE] [--bot]\n");
}

TEST(Runner, HelpOfOneCommandShowsTheRangeOfEachNumber) {
    Sandbox sandbox;
    const Output run = sandbox.Run("runner sim --help");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Help that was asked for goes to standard output with exit code 0; the usage after an option
    // error goes to the error stream.
    EXPECT_NE(run.out.find("runner sim [--seconds S] [--seed N] [--frame-time T] [--scene PATH] [--record FILE] [--bot]\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("--frame-time T: a number from 0.0001 to 1\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace runner::testing

#endif
