// Renders the demo scene offscreen through the real runner (`runner screenshot`, EGL surfaceless on
// Mesa's software renderer) and checks the picture: the camera's background colour at the top
// corners, white title text at the top centre, the road at the bottom. The desktop window is checked
// the same way under a virtual X display (xvfb-run). Native only.
#if !defined(__EMSCRIPTEN__)

#define STB_IMAGE_IMPLEMENTATION
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/RunnerPicture.h"

namespace {

namespace fs = std::filesystem;
using render_test::Pixel;

class OffscreenRender : public render_test::RunnerPicture {
protected:
    // Runs `runner <arguments>` on the demo scene of the game's content and loads the picture it wrote.
    void Capture(const std::string& prefix, const std::string& arguments) {
        RunnerPicture::Capture(arguments + " --scene scenes/Demo", fs::path(RUNNER_SOURCE_DIR) / "content",
                               prefix);
    }
    void ExpectDemoPicture() {
        // Background (0.55, 0.72, 0.9) in the top corners.
        for (const Pixel p : {At(3, 3), At(width - 4, 3)}) {
            EXPECT_NEAR(p.r, 140, 3);
            EXPECT_NEAR(p.g, 184, 3);
            EXPECT_NEAR(p.b, 230, 3);
        }
        // The title "关卡 1": white strokes in its band, 140 to 340 of 1920 reference units from the top.
        int white = 0, whiteElsewhere = 0;
        for (int y = 0; y < height / 4; ++y) {
            for (int x = 0; x < width; ++x) {
                const Pixel p = At(x, y);
                if (p.r > 235 && p.g > 235 && p.b > 235) {
                    const bool inBand =
                        x > width / 5 && x < width * 4 / 5 && y > height * 7 / 100 && y < height * 18 / 100;
                    (inBand ? white : whiteElsewhere)++;
                }
            }
        }
        EXPECT_GT(white, 100) << "the title's strokes";
        EXPECT_EQ(whiteElsewhere, 0);
        // The road (grey, lit and fogged) at the bottom of the picture.
        const Pixel road = At(width / 2, height * 19 / 20);
        EXPECT_LT(std::abs(road.r - road.g), 20);
        EXPECT_LT(road.b, 200);
    }
};

TEST_F(OffscreenRender, DemoSceneShowsTheBackgroundColourAndTheTitle) {
    Capture("", "screenshot --seconds 0.5 --width 270 --height 480");
    ASSERT_TRUE(pixels);
    ASSERT_EQ(width, 270);
    ASSERT_EQ(height, 480);
    ExpectDemoPicture();
}

TEST_F(OffscreenRender, AtAQuarterRenderScaleTheSceneIsScaledUpUnderAFullSizeTitle) {
    Capture("", "screenshot --seconds 0.5 --width 270 --height 480 --render-scale 0.25");
    ASSERT_TRUE(pixels);
    ASSERT_EQ(width, 270);
    ASSERT_EQ(height, 480);
    ExpectDemoPicture();
}

TEST_F(OffscreenRender, ALandscapePictureKeepsThePortraitLayoutAtItsHeight) {
    Capture("", "screenshot --seconds 0.5 --width 854 --height 480");
    ASSERT_TRUE(pixels);
    ASSERT_EQ(width, 854);
    ASSERT_EQ(height, 480);
    ExpectDemoPicture();  // the title at the size and in the band of the height it has on a phone
}

TEST_F(OffscreenRender, TheDesktopWindowDrawsTheSamePicture) {
    Capture("xvfb-run -a -s '-screen 0 800x800x24' ", "play --frames 10 --width 270 --height 480");
    ASSERT_TRUE(pixels);
    ASSERT_EQ(width, 270);
    ASSERT_EQ(height, 480);
    ExpectDemoPicture();
}

}  // namespace

#endif
