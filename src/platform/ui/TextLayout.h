#pragma once
// Places the glyphs of a text inside a rectangle: lines broken at '\n' and, when wrapping, before the
// word (or, for text without spaces such as Chinese, the character) that would cross the right edge;
// then each line aligned horizontally and the block vertically.

#include <string_view>
#include <vector>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace platform {

struct GlyphQuad {
    Rect rect;  // screen pixels, y up
    const Glyph* glyph;
};

class TextLayout {
public:
    // `pixelSize`: the font size in screen pixels. Characters the atlas lacks are drawn as '?'.
    static std::vector<GlyphQuad> Layout(std::string_view text, float pixelSize, TextAnchor alignment,
                                         float lineSpacing, bool wrap, const Rect& rect,
                                         const FontAtlas& font);
    // Code points of `text` the atlas has no glyph for.
    static std::u32string Missing(std::string_view text, const FontAtlas& font);
};

}  // namespace platform
