// The final pass's colour grading, drawn offscreen through the real runner: a grey picture under a
// volume whose tints keep only red comes out red, and the UI drawn after it keeps its own colour.
// Native only.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ColorGrading, TheVolumesTintsGradeTheSceneButNotTheUi) {
    const fs::path runner =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "app" / "runner";
    ASSERT_TRUE(fs::exists(runner)) << runner << " is missing: build the runner target first";
    const fs::path dir = fs::temp_directory_path() / ("grading-" + std::to_string(getpid()));
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "Red.json") << R"({"type": "PostProcessProfile", "shadowsMidtonesHighlights": [
        {"shadows": [1, 0, 0, 0], "midtones": [1, 0, 0, 0], "highlights": [1, 0, 0, 0]}]})";
    std::ofstream(dir / "scenes" / "Graded.json") << R"({"type": "Scene", "objects": [
        {"name": "Camera", "components": [{"type": "Camera", "backgroundColor": [0.8, 0.8, 0.8]}]},
        {"name": "Volume", "components": [{"type": "PostProcessVolume", "profile": "Red"}]},
        {"name": "UI", "components": [{"type": "Canvas"}], "children": [
          {"name": "Box", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
             "pivot": [0, 0], "sizeDelta": [200, 200]}, {"type": "Image", "color": [0, 0, 1, 1]}]}]}]})";
    const fs::path out = dir / "shot.png";
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 " + runner.string() +
        " screenshot --seconds 0.1 --width 64 --height 96 --scene scenes/Graded --content " + dir.string() +
        " --data-dir " + (dir / "data").string() + " --out " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(out.string().c_str(), &width, &height, &channels, 4);
    fs::remove_all(dir);
    ASSERT_NE(pixels, nullptr);
    const auto at = [&](int x, int y) { return pixels + (static_cast<std::size_t>(y) * width + x) * 4; };
    const unsigned char* sky = at(width - 3, 3);  // top right: the graded background
    EXPECT_NEAR(sky[0], 204, 3);
    EXPECT_LE(sky[1], 2);
    EXPECT_LE(sky[2], 2);
    const unsigned char* box = at(2, height - 3);  // bottom left: the UI's blue box, drawn after grading
    EXPECT_LE(box[0], 2);
    EXPECT_GE(box[2], 250);
    stbi_image_free(pixels);
}

}  // namespace

#endif
