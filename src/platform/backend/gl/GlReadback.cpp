/*
 * Reads the pixels into a tightly packed array, then flips it in place by swapping rows through a
 * one-row buffer.
 */
#include "platform/backend/gl/GlReadback.h"

#include <cstring>

#include "platform/backend/gl/GlApi.h"

namespace platform {

std::vector<std::uint8_t> GlReadback::ReadTopDown(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // With height 5, rows 0 and 4 swap, then 1 and 3; the middle row is already in its place.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

}  // namespace platform
