// The runner's commands run as a new user runs them: the built program, in a folder and a home of its own.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>

#include <regex>

#include "app/runner/RunnerProcess.h"

namespace runner::testing {
namespace {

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
    EXPECT_EQ(first.out, second.out);
    const std::string folder = FreshFolderOf(first);
    ASSERT_FALSE(folder.empty()) << first.err;
    EXPECT_NE(folder, FreshFolderOf(second));
    EXPECT_FALSE(fs::exists(folder)) << "the fresh folder is removed at exit";
    EXPECT_FALSE(fs::exists(sandbox.savedData())) << "the player's saved data is left alone";
}

TEST(SimCommand, KeepsTheDataFolderThatIsNamed) {
    Sandbox sandbox;
    for (const std::string line : {"runner sim --seconds 1 --scene scenes/Main --data-dir kept",
                                   "RUNNER_DATA_DIR=kept runner sim --seconds 1 --scene scenes/Main"}) {
        fs::remove_all(sandbox.path() / "kept");
        const Output run = sandbox.Run(line);
        ASSERT_EQ(run.exitCode, 0) << line << "\n" << run.err;
        EXPECT_NE(run.err.find("saved data goes to kept"), std::string::npos) << run.err;
        EXPECT_TRUE(fs::exists(sandbox.path() / "kept" / "analytics.jsonl")) << line;
        EXPECT_FALSE(fs::exists(sandbox.savedData()));
    }
}

TEST(ResetProgressCommand, ResetsTheGameScenesProgressFromTheStartScene) {
    Sandbox sandbox;
    const Output run = sandbox.Run("runner reset-progress");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(sandbox.savedData() / "RunnerProgress")) << run.out;
    EXPECT_NE(run.out.find((sandbox.savedData() / "RunnerProgress").string()), std::string::npos) << run.out;
}

TEST(ResetProgressCommand, SaysHowToNameTheSceneWhenNoneHoldsTheGame) {
    Sandbox sandbox;
    const Output run = sandbox.Run("runner reset-progress --scene scenes/Demo");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("the scene scenes/Demo has no GameManager"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(sandbox.savedData() / "RunnerProgress"));
}

TEST(Runner, AMissingSceneIsOneErrorThatListsTheScenes) {
    Sandbox sandbox;
    const Output run = sandbox.Run("runner sim --seconds 1 --scene scenes/Nowhere");
    EXPECT_EQ(run.exitCode, 1);
    const std::regex one(
        "error: there is no scene \"scenes/Nowhere\" in [^\\n]*\\(its scenes: [^)]*scenes/Main");
    EXPECT_TRUE(std::regex_search(run.err, one)) << run.err;
    EXPECT_EQ(run.err.find("scenes/Nowhere", run.err.find("scenes/Nowhere") + 1), std::string::npos)
        << "named once: " << run.err;
}

TEST(Runner, AnOptionErrorNamesTheOptionAndShowsTheUsage) {
    Sandbox sandbox;
    const Output run = sandbox.Run("runner sim --seconds -1");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              "runner sim: option --seconds: expected a number from 0 to 86400, found \"-1\"\n"
              "usage: runner sim [--seconds S] [--seed N] [--frame-time T] [--scene PATH] [--record FILE] [--bot]\n");
}

TEST(Runner, HelpOfOneCommandShowsTheRangeOfEachNumber) {
    Sandbox sandbox;
    const Output run = sandbox.Run("runner sim --help");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("runner sim [--seconds S] [--seed N] [--frame-time T] [--scene PATH] [--record FILE] [--bot]\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("--frame-time T: a number from 0.0001 to 1\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace runner::testing

#endif
