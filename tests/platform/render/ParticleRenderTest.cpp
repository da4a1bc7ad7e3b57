// Draws particle systems through the real runner (`runner screenshot`, offscreen) in a scene of its own:
// a black sky, an additive red cloud on the left and an alpha-blended green one on the right, both in
// front of the camera; the picture must show red on the left, green on the right, black between.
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

const char* kScene = R"({"type": "Scene", "objects": [
  {"name": "Camera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1], "fieldOfView": 40}]},
  {"name": "Red", "position": [-1.5, 0, 0], "components": [{"type": "ParticleSystem", "looping": true,
    "rateOverTime": 400, "maxParticles": 200, "startLifetime": [1, 1], "startSpeed": [0, 0],
    "startSize": [0.8, 0.8], "startColor": [1, 0, 0, 1], "startColor2": [1, 0, 0, 1], "shape": "Sphere", "shapeRadius": 0.5,
    "blend": "Additive"}]},
  {"name": "Green", "position": [1.5, 0, 0], "components": [{"type": "ParticleSystem", "looping": true,
    "rateOverTime": 400, "maxParticles": 200, "startLifetime": [1, 1], "startSpeed": [0, 0],
    "startSize": [0.8, 0.8], "startColor": [0, 1, 0, 1], "startColor2": [0, 1, 0, 1], "shape": "Sphere", "shapeRadius": 0.5}]}
]})";

struct Pixel {
    int r, g, b;
};

TEST(ParticleRender, AdditiveAndAlphaSystemsAreDrawnWhereTheyAre) {
    const fs::path runner =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "app" / "runner";
    ASSERT_TRUE(fs::exists(runner)) << runner << " is missing: build the runner target first";
    const fs::path content = fs::temp_directory_path() / ("particles-" + std::to_string(getpid()));
    fs::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Particles.json") << kScene;
    std::ofstream(content / "ProjectSettings.json")
        << R"({"type": "ProjectSettings", "startScene": "scenes/Particles"})";
    const fs::path out = content / "shot.png";
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 " + runner.string() +
        " screenshot --seconds 0.5 --width 200 --height 100 --scene scenes/Particles --content " +
        content.string() + " --data-dir " + (content / "data").string() + " --out " + out.string() +
        " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(out.string().c_str(), &width, &height, &channels, 4);
    fs::remove_all(content);
    ASSERT_NE(pixels, nullptr);
    const auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
        return Pixel{p[0], p[1], p[2]};
    };
    // The view is 14.6 units across at the bursts' distance: they sit a tenth of the width off the centre.
    const Pixel left = at(width / 2 - width / 10, height / 2);
    const Pixel right = at(width / 2 + width / 10, height / 2);
    const Pixel middle = at(width / 2, height / 2);
    const Pixel corner = at(2, 2);
    stbi_image_free(pixels);
    EXPECT_GT(left.r, 150);
    EXPECT_LT(left.g, 60);
    EXPECT_GT(right.g, 150);
    EXPECT_LT(right.r, 60);
    EXPECT_LT(middle.r + middle.g + middle.b, 60);
    EXPECT_LT(corner.r + corner.g + corner.b, 10);
}

}  // namespace

#endif
