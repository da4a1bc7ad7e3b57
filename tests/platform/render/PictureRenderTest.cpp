// UI pictures drawn offscreen through the real runner: a sliced picture keeps its border's colour at the
// edges and its middle's inside; a tinted one multiplies; a radial fill leaves the unswept part alone.
// Native only.
#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/TestPng.h"

namespace {

namespace fs = std::filesystem;

TEST(PictureRender, SlicedTintedAndRadialPicturesReachTheScreen) {
    const fs::path runner =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "app" / "runner";
    ASSERT_TRUE(fs::exists(runner)) << runner << " is missing: build the runner target first";
    const fs::path dir = fs::temp_directory_path() / ("pictures-" + std::to_string(getpid()));
    fs::create_directories(dir / "scenes");
    // 8 x 8: a red ring two texels wide around a green middle.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool ring = x < 2 || y < 2 || x > 5 || y > 5;
            rgba.insert(rgba.end(), {std::uint8_t(ring ? 255 : 0), std::uint8_t(ring ? 0 : 255), 0, 255});
        }
    }
    std::ofstream(dir / "Ring.png", std::ios::binary) << test_png::Encode(8, 8, rgba);
    std::ofstream(dir / "White.png", std::ios::binary) << test_png::Solid(4, 4, 255, 255, 255);
    // On a 64 x 96 screen (wider than the reference) the canvas scale is 96 / 1920: 20 units a pixel.
    std::ofstream(dir / "scenes" / "Pictures.json") << R"({"type": "Scene", "objects": [
        {"name": "Camera", "components": [{"type": "Camera", "backgroundColor": [0, 0, 0]}]},
        {"name": "UI", "components": [{"type": "Canvas"}], "children": [
          {"name": "Card", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
             "pivot": [0, 0], "sizeDelta": [800, 800]},
           {"type": "Image", "texture": "Ring.png", "imageType": "Sliced", "border": [2, 2, 2, 2],
            "borderScale": 40}]},
          {"name": "Tinted", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
             "pivot": [0, 0], "anchoredPosition": [800, 0], "sizeDelta": [480, 480]},
           {"type": "Image", "texture": "White.png", "color": [0, 0, 1, 1]}]},
          {"name": "Dial", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
             "pivot": [0, 0], "anchoredPosition": [0, 1200], "sizeDelta": [800, 800]},
           {"type": "Image", "texture": "White.png", "imageType": "Filled", "fillMethod": "Radial360",
            "fillOrigin": 2, "fillAmount": 0.5}]}]}]})";
    const fs::path out = dir / "shot.png";
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 " + runner.string() +
        " screenshot --seconds 0.1 --width 64 --height 96 --scene scenes/Pictures --content " + dir.string() +
        " --data-dir " + (dir / "data").string() + " --out " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(out.string().c_str(), &width, &height, &channels, 4);
    fs::remove_all(dir);
    ASSERT_NE(pixels, nullptr);
    // Screen pixels counted from the bottom-left.
    const auto at = [&](int x, int y) { return pixels + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4; };
    auto expect = [&](int x, int y, int r, int g, int b, const char* what) {
        const unsigned char* p = at(x, y);
        EXPECT_NEAR(p[0], r, 12) << what;
        EXPECT_NEAR(p[1], g, 12) << what;
        EXPECT_NEAR(p[2], b, 12) << what;
    };
    // The card is 40 pixels square; its border 4 pixels (2 texels at 2 pixels each).
    expect(1, 20, 255, 0, 0, "the card's left border");
    expect(20, 38, 255, 0, 0, "the card's top border");
    expect(20, 20, 0, 255, 0, "the card's stretched middle");
    expect(50, 10, 0, 0, 255, "white picture tinted blue");
    expect(50, 30, 0, 0, 0, "beside the tinted picture");
    // The dial: 40 pixels square from y 60, half swept clockwise from the top, so its right half.
    expect(32, 80, 255, 255, 255, "the dial's swept right half");
    expect(8, 80, 0, 0, 0, "the dial's unswept left half");
    stbi_image_free(pixels);
}

}  // namespace

#endif
