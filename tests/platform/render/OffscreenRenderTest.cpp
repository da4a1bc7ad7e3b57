// Renders the demo scene offscreen through the real runner (`runner screenshot`, EGL surfaceless on
// Mesa's software renderer) and checks the picture: the camera's background colour at the top
// corners, white title text at the top centre, the road at the bottom. The desktop window is checked
// the same way under a virtual X display (xvfb-run). Native only.
#if !defined(__EMSCRIPTEN__)

#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b;
};

class OffscreenRender : public ::testing::Test {
protected:
    static fs::path Runner() {
        // The tests are built in <build>/tests, the runner in <build>/src/app.
        return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "app" / "runner";
    }
    Pixel At(int x, int y) const {
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
    void TearDown() override {
        if (pixels) stbi_image_free(pixels);
    }
    // Runs `runner <arguments> --out FILE` and loads the picture it wrote.
    void Capture(const std::string& prefix, const std::string& arguments) {
        const fs::path runner = Runner();
        ASSERT_TRUE(fs::exists(runner)) << runner << " is missing: build the runner target first";
        const fs::path out = fs::temp_directory_path() / ("render-" + std::to_string(getpid()) + ".png");
        const fs::path data = fs::temp_directory_path() / ("render-data-" + std::to_string(getpid()));
        // The leak check is off for the drawing runner: LeakSanitizer's tracer can crash at exit while
        // Mesa's and X's own threads are still there, which says nothing about the picture.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + prefix + runner.string() + " " +
                                    arguments + " --scene scenes/Demo --content " + RUNNER_SOURCE_DIR +
                                    "/content --data-dir " + data.string() + " --out " + out.string() +
                                    " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        int channels = 0;
        pixels = stbi_load(out.string().c_str(), &width, &height, &channels, 4);
        fs::remove(out);
        fs::remove_all(data);
        ASSERT_NE(pixels, nullptr);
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

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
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
