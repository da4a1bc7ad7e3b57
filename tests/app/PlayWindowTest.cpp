// The desktop window under a virtual X display (xvfb-run): a real mouse drag, sent to the window by
// xdotool, slides the hero of the game scene across the road. Native only.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "Game/SaveLoad/TempDataDirectory.h"

namespace {

namespace fs = std::filesystem;

fs::path Runner() {
    // The tests are built in <build>/tests, the runner in <build>/src/app.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "app" / "runner";
}

// The number after `key=` in the runner's summary line, or NaN.
double SummaryValue(const std::string& output, const std::string& key) {
    const std::size_t line = output.rfind("summary:");
    if (line == std::string::npos) return std::nan("");
    const std::size_t at = output.find(" " + key + "=", line);
    if (at == std::string::npos) return std::nan("");
    return std::stod(output.substr(at + key.size() + 2));
}

// The game scene played for a number of frames in a 270 x 480 window under a virtual X display, in a
// folder of the test's own (the script, what the runner prints, its saved data). Once the level has
// started, `actions` runs in the same shell, with the window's id in $window and the folder in $folder.
class WindowPlay {
public:
    // Fails the test when the runner is missing or the run does not end well.
    void Run(int frames, const std::string& actions) {
        ASSERT_TRUE(fs::exists(Runner())) << Runner() << " is missing: build the runner target first";
        _folder.Write(
            "play.sh",
            "folder='" + _folder.path().string() + "'\n" + "ASAN_OPTIONS=detect_leaks=0 '" +
                Runner().string() + "' play --scene scenes/Main" + " --frames " + std::to_string(frames) +
                " --width 270 --height 480 --content '" + RUNNER_SOURCE_DIR +
                "/content' --data-dir \"$folder/data\" > \"$folder/out.txt\" 2>&1 &\n" +
                "runner=$!\n"
                "window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Runner$' | head -n 1)\n"
                "for i in $(seq 600); do grep -q 'Level Level1 started' \"$folder/out.txt\" && break; "
                "sleep 0.05; done\n" +
                actions + "wait $runner\n");
        const std::string command =
            "xvfb-run -a -s '-screen 0 800x800x24' sh '" + (_folder / "play.sh").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << output();
    }
    std::string output() const { return _folder.Read("out.txt"); }
    std::string Read(const std::string& name) const { return _folder.Read(name); }

private:
    game_test::TempFolder _folder{"play-window"};
};

}  // namespace

TEST(PlayWindow, AMouseDragInTheWindowSlidesTheHero) {
    // The window is 270 pixels wide: a drag of 68 pixels is a quarter of it, 2 units of the 8-wide band.
    // The drag starts once the game runs (its level has started) and the scene holds the frame rate at
    // 60 at most, so the 240 frames last long enough for the drag to land before it closes.
    WindowPlay play;
    ASSERT_NO_FATAL_FAILURE(
        play.Run(240,
                 "sleep 0.5\n"
                 "xdotool mousemove --window \"$window\" 100 240 mousedown 1 sleep 0.3\n"
                 "for x in 117 134 151 168; do xdotool mousemove --window \"$window\" $x 240 "
                 "sleep 0.1; done\n"
                 "xdotool sleep 0.2 mouseup 1\n"));
    const std::string text = play.output();
    // A busy machine may draw its first frames of the drag late and miss a step of it, but never more
    // than that, and the hero never slides farther than the drag.
    const double x = SummaryValue(text, "x");
    EXPECT_GT(x, 1.4) << text;
    EXPECT_LT(x, 2.05) << text;
}

TEST(PlayWindow, ARunOfFramesPlaysOnWhenTheWindowLosesTheFocus) {
    // Hiding the window and showing it again takes its focus away (the display has no window manager to
    // give it back), about a second into the level; 400 frames at 60 at most last over six seconds.
    WindowPlay play;
    ASSERT_NO_FATAL_FAILURE(
        play.Run(400,
                 "sleep 1\n"
                 "xdotool windowunmap --sync \"$window\" sleep 0.2 windowmap --sync \"$window\"\n"
                 "xdotool getwindowfocus >> \"$folder/focus.txt\" 2>&1; "
                 "echo \"$window\" >> \"$folder/focus.txt\"\n"));
    const std::string text = play.output();
    std::istringstream ids(play.Read("focus.txt"));
    std::string focused, window;
    ids >> focused >> window;
    ASSERT_NE(focused, window) << "the window was to lose its focus";
    // Paused, the game clock would stand at about a second and a half.
    EXPECT_GT(SummaryValue(text, "time"), 4.0) << text;
}

#endif
