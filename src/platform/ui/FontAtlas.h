#pragma once
// A font baked into one single-channel texture as signed-distance glyphs: 255 deep inside a stroke,
// `edgeValue` on its edge, falling to 0 `spread` pixels outside. The built-in atlas is baked at build
// time (tools/fontbake) from the characters the content uses plus printable ASCII.

#include <cstdint>
#include <span>

#include "platform/core/Math.h"

namespace platform {

struct Glyph {
    char32_t codepoint = 0;
    std::uint16_t x = 0, y = 0, width = 0, height = 0;  // texels; rows run top to bottom
    float offsetX = 0.0f;  // from the pen position to the bitmap's left edge, pixels at bakeSize
    float offsetY = 0.0f;  // from the baseline to the bitmap's top edge, pixels at bakeSize, downwards
    float advance = 0.0f;
};

class FontAtlas {
public:
    int width = 0, height = 0;
    const std::uint8_t* pixels = nullptr;                 // width * height bytes, first row at the top
    float bakeSize = 48.0f;                               // pixel height the glyphs were baked at
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // pixels at bakeSize; descent is negative
    float edgeValue = 128.0f;
    float spread = 6.0f;
    Vector2 whiteTexel{0.0f};       // a texel well inside the solid block, for untextured quads
    std::span<const Glyph> glyphs;  // sorted by codepoint

    const Glyph* Find(char32_t codepoint) const;

    // The atlas baked into this program.
    static const FontAtlas& Builtin();
};

}  // namespace platform
