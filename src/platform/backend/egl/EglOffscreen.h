#pragma once
// An OpenGL ES 3.0 context with no display and no window (EGL surfaceless, e.g. Mesa's software
// renderer), drawing into an offscreen framebuffer of a fixed size that can be read back.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class EglOffscreen {
public:
    EglOffscreen() = default;
    ~EglOffscreen();
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;

    // Creates the context and a width x height framebuffer, bound for drawing. On failure returns
    // false and `error` says why.
    bool Create(int width, int height, std::string& error);

    // The framebuffer's pixels, RGBA, first row at the top.
    std::vector<std::uint8_t> ReadPixels() const;

    int width() const { return _width; }
    int height() const { return _height; }

private:
    void* _display = nullptr;
    void* _context = nullptr;
    unsigned _framebuffer = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
};

}  // namespace platform
