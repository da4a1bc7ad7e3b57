// The headless player that continues at every level end, on content where a level ends in the scene's
// first frame.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/runner/RunnerProcess.h"

namespace runner::testing {
namespace {

TEST(LevelLoopBot, ContinuesALevelThatEndsInTheFirstFrame) {
    Sandbox sandbox;
    const fs::path content = sandbox.path() / "content";
    fs::copy(fs::path(RUNNER_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    std::ofstream(content / "configs/levels/NoWaves.json") << R"({"type": "LevelConfig", "waves": []})";
    std::ofstream(content / "configs/GameConfig.json") << R"({"type": "GameConfig",
        "levels": ["configs/levels/NoWaves"], "perks": ["perks/MaxHealth"]})";

    const Output run = sandbox.Run("runner sim --seconds 1 --scene scenes/Main --content content");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(run.out, summary, std::regex("summary:.* level=(\\d+)"))) << run.out;
    EXPECT_GT(std::stoi(summary[1].str()), 10) << run.out;  // one level about every other frame
}

}  // namespace
}  // namespace runner::testing

#endif
