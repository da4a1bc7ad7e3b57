// The desktop window under a virtual X display (xvfb-run): a real mouse drag, sent to the window by
// xdotool, slides the hero of the game scene across the road. Native only.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace

TEST(PlayWindow, AMouseDragInTheWindowSlidesTheHero) {
    const fs::path runner = Runner();
    ASSERT_TRUE(fs::exists(runner)) << runner << " is missing: build the runner target first";
    const std::string id = std::to_string(getpid());
    const fs::path script = fs::temp_directory_path() / ("play-drag-" + id + ".sh");
    const fs::path out = fs::temp_directory_path() / ("play-drag-" + id + ".txt");
    const fs::path data = fs::temp_directory_path() / ("play-drag-data-" + id);
    {
        // The window is 270 pixels wide: a drag of 68 pixels is a quarter of it, 2 units of the 8-wide
        // band. The drag starts once the game runs (its level has started) and the scene holds the frame
        // rate at 60 at most, so the 240 frames last long enough for the drag to land before it closes.
        std::ofstream sh(script);
        sh << "ASAN_OPTIONS=detect_leaks=0 '" << runner.string() << "' play --scene scenes/Main --frames 240"
           << " --width 270 --height 480 --content '" << RUNNER_SOURCE_DIR << "/content' --data-dir '"
           << data.string() << "' > '" << out.string() << "' 2>&1 &\n"
           << "runner=$!\n"
           << "window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Runner$' | head -n 1)\n"
           << "for i in $(seq 600); do grep -q 'Level Level1 started' '" << out.string()
           << "' && break; sleep 0.05; done\n"
           << "sleep 0.5\n"
           << "xdotool mousemove --window \"$window\" 100 240 mousedown 1 sleep 0.3\n"
           << "for x in 117 134 151 168; do xdotool mousemove --window \"$window\" $x 240 sleep 0.1; done\n"
           << "xdotool sleep 0.2 mouseup 1\n"
           << "wait $runner\n";
    }
    const std::string command = "xvfb-run -a -s '-screen 0 800x800x24' sh '" + script.string() + "'";
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    fs::remove(script);
    fs::remove(out);
    fs::remove_all(data);
    ASSERT_EQ(status, 0) << text.str();
    // A busy machine may draw its first frames of the drag late and miss a step of it, but never more
    // than that, and the hero never slides farther than the drag.
    const double x = SummaryValue(text.str(), "x");
    EXPECT_GT(x, 1.4) << text.str();
    EXPECT_LT(x, 2.05) << text.str();
}

TEST(PlayWindow, ARunOfFramesPlaysOnWhenTheWindowLosesTheFocus) {
    const fs::path runner = Runner();
    ASSERT_TRUE(fs::exists(runner)) << runner << " is missing: build the runner target first";
    const std::string id = std::to_string(getpid());
    const fs::path script = fs::temp_directory_path() / ("play-focus-" + id + ".sh");
    const fs::path out = fs::temp_directory_path() / ("play-focus-" + id + ".txt");
    const fs::path data = fs::temp_directory_path() / ("play-focus-data-" + id);
    {
        // Hiding the window and showing it again takes its focus away (the display has no window manager
        // to give it back), about a second into the level; 400 frames at 60 at most last over six seconds.
        std::ofstream sh(script);
        sh << "ASAN_OPTIONS=detect_leaks=0 '" << runner.string() << "' play --scene scenes/Main --frames 400"
           << " --width 270 --height 480 --content '" << RUNNER_SOURCE_DIR << "/content' --data-dir '"
           << data.string() << "' > '" << out.string() << "' 2>&1 &\n"
           << "runner=$!\n"
           << "window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Runner$' | head -n 1)\n"
           << "for i in $(seq 600); do grep -q 'Level Level1 started' '" << out.string()
           << "' && break; sleep 0.05; done\n"
           << "sleep 1\n"
           << "xdotool windowunmap --sync \"$window\" sleep 0.2 windowmap --sync \"$window\"\n"
           << "xdotool getwindowfocus >> '" << out.string() << ".focus' 2>&1; echo \"$window\" >> '"
           << out.string() << ".focus'\n"
           << "wait $runner\n";
    }
    const std::string command = "xvfb-run -a -s '-screen 0 800x800x24' sh '" + script.string() + "'";
    const int status = std::system(command.c_str());
    std::stringstream text, focus;
    text << std::ifstream(out).rdbuf();
    focus << std::ifstream(out.string() + ".focus").rdbuf();
    fs::remove(script);
    fs::remove(out);
    fs::remove(out.string() + ".focus");
    fs::remove_all(data);
    ASSERT_EQ(status, 0) << text.str();
    std::istringstream ids(focus.str());
    std::string focused, window;
    ids >> focused >> window;
    ASSERT_NE(focused, window) << "the window was to lose its focus";
    // Paused, the game clock would stand at about a second and a half.
    EXPECT_GT(SummaryValue(text.str(), "time"), 4.0) << text.str();
}

#endif
