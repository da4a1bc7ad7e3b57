/*
 * Looks glyphs up by binary search, which holds only while the table stays sorted by codepoint;
 * absent characters give nullptr.
 */
#include "platform/ui/FontAtlas.h"

#include <algorithm>

namespace platform {

const Glyph* FontAtlas::Find(char32_t codepoint) const {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                               [](const Glyph& g, char32_t c) { return g.codepoint < c; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

}  // namespace platform
