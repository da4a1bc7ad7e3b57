// runner screenshot --count N --every S: a numbered series of pictures of play going on.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace runner::testing

#endif
