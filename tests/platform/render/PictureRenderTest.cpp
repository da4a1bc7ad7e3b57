// UI pictures drawn offscreen through the real runner: a sliced picture keeps its border's colour at the
// edges and its middle's inside; a tinted one multiplies; a radial fill leaves the unswept part alone.
// Native only.
#if !defined(__EMSCRIPTEN__)

#include <cstdint>
#include <vector>

#include "platform/assets/TestPng.h"
#include "platform/render/RunnerPicture.h"

namespace {

class PictureRender : public render_test::RunnerPicture {};

TEST_F(PictureRender, SlicedTintedAndRadialPicturesReachTheScreen) {
    // 8 x 8: a red ring two texels wide around a green middle.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool ring = x < 2 || y < 2 || x > 5 || y > 5;
            rgba.insert(rgba.end(), {std::uint8_t(ring ? 255 : 0), std::uint8_t(ring ? 0 : 255), 0, 255});
        }
    }
    Write("Ring.png", test_png::Encode(8, 8, rgba));
    Write("White.png", test_png::Solid(4, 4, 255, 255, 255));
    // On a 64 x 96 screen (wider than the reference) the canvas scale is 96 / 1920: 20 units a pixel.
    Write("scenes/Pictures.json", R"({"type": "Scene", "objects": [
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
            "fillOrigin": 2, "fillAmount": 0.5}]}]}]})");
    ASSERT_NO_FATAL_FAILURE(
        Capture("screenshot --seconds 0.1 --width 64 --height 96 --scene scenes/Pictures"));
    // Screen pixels counted from the bottom-left.
    auto expect = [&](int x, int y, int r, int g, int b, const char* what) {
        const unsigned char* p = Rgba(x, height - 1 - y);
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
}

}  // namespace

#endif
