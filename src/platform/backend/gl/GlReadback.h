#pragma once
// Reads the bound framebuffer's colour back from the GPU.

#include <cstdint>
#include <vector>

namespace platform {

class GlReadback {
public:
    // RGBA bytes of the width x height pixels at the origin, first row at the top (as images are stored).
    static std::vector<std::uint8_t> ReadTopDown(int width, int height);
};

}  // namespace platform
