#pragma once
// A picture drawn by the real runner (`runner screenshot`, EGL surfaceless on Mesa's software renderer,
// or `runner play` under a virtual X display), loaded for its pixels. Each test has a folder of its own
// for the picture, the runner's saved data and, where it draws a scene of its own, its content. Native
// only; one file of the test program defines STB_IMAGE_IMPLEMENTATION.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/SaveLoad/TempDataDirectory.h"

namespace render_test {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b;
};

class RunnerPicture : public ::testing::Test {
protected:
    static fs::path Runner() {
        // The tests are built in <build>/tests, the runner in <build>/src/app.
        return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "app" / "runner";
    }

    // Runs `<prefix>runner <arguments> --content <content> --data-dir ... --out ...` and loads the
    // picture it wrote; by default the content is the test's own folder (see Write).
    void Capture(const std::string& arguments, const fs::path& content = {}, const std::string& prefix = {}) {
        const fs::path runner = Runner();
        ASSERT_TRUE(fs::exists(runner)) << runner << " is missing: build the runner target first";
        const fs::path out = folder / "shot.png";
        // The leak check is off for the drawing runner: LeakSanitizer's tracer can crash at exit while
        // Mesa's and X's own threads are still there, which says nothing about the picture.
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + prefix + runner.string() + " " +
                                    arguments + " --content " +
                                    (content.empty() ? folder.path() : content).string() + " --data-dir " +
                                    (folder / "data").string() + " --out " + out.string() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        int channels = 0;
        pixels = stbi_load(out.string().c_str(), &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr);
    }

    // A file of the test's own content folder.
    void Write(const std::string& relative, const std::string& bytes) const { folder.Write(relative, bytes); }

    // Pixels counted from the top-left corner of the picture.
    const unsigned char* Rgba(int x, int y) const {
        return pixels +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    }
    Pixel At(int x, int y) const {
        const unsigned char* p = Rgba(x, y);
        return {p[0], p[1], p[2]};
    }

    void TearDown() override {
        if (pixels) stbi_image_free(pixels);
        pixels = nullptr;
    }

    game_test::TempFolder folder{"render-test"};
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
};

}  // namespace render_test
