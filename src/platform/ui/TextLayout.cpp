/*
 * Turns UTF-8 text into positioned glyph quads. The text is decoded, BreakLines resolves
 * characters to glyphs and splits them into measured lines, and Layout aligns the block in the
 * rectangle and walks a pen along each baseline. Glyph metrics are in pixels at the bake size, so
 * everything is multiplied by one scale. Quads and lines point at the font's glyphs, so the atlas
 * must outlive them.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Utf8.h"

namespace platform {
namespace {

struct Line {
    std::vector<const Glyph*> glyphs;
    float width = 0.0f;
};

// A character the font lacks shows as a question mark; the result is nullptr when the font has
// neither, and BreakLines then skips the character.
const Glyph* GlyphFor(char32_t c, const FontAtlas& font) {
    if (const Glyph* g = font.Find(c)) return g;
    return font.Find(U'?');
}

std::vector<Line> BreakLines(const std::u32string& text, float scale, bool wrap, float maxWidth,
                             const FontAtlas& font) {
    std::vector<Line> lines(1);
    int lastSpace = -1;  // index in the current line's glyphs of the last space
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            lastSpace = -1;
            continue;
        }
        const Glyph* g = GlyphFor(c, font);
        if (!g) continue;
        Line* line = &lines.back();
        const float advance = g->advance * scale;
        // A space may hang past the edge instead of wrapping, and an empty line accepts a glyph of
        // any width, so a narrow rectangle still gets one glyph per line.
        if (wrap && !line->glyphs.empty() && line->width + advance > maxWidth && c != U' ') {
            Line next;
            // Without a space on the line, next stays empty and the long word is split right here.
            if (lastSpace >= 0) {  // move the word after the last space to the next line
                const auto cut = static_cast<std::size_t>(lastSpace);
                next.glyphs.assign(line->glyphs.begin() + static_cast<std::ptrdiff_t>(cut) + 1,
                                   line->glyphs.end());
                // Cutting at the space's own index drops that space too, so it does not count in
                // the width used for alignment.
                line->glyphs.resize(cut);
                line->width = 0.0f;
                for (const Glyph* kept : line->glyphs)
                    line->width += kept->advance * scale;
                for (const Glyph* moved : next.glyphs)
                    next.width += moved->advance * scale;
            }
            lines.push_back(std::move(next));
            // Adding a line may reallocate the vector, so the pointer is taken again.
            line = &lines.back();
            lastSpace = -1;
        }
        if (c == U' ') lastSpace = static_cast<int>(line->glyphs.size());
        line->glyphs.push_back(g);
        line->width += advance;
    }
    return lines;
}

}  // namespace

std::vector<GlyphQuad> TextLayout::Layout(std::string_view text, float pixelSize, TextAnchor alignment,
                                          float lineSpacing, bool wrap, const Rect& rect,
                                          const FontAtlas& font) {
    std::vector<GlyphQuad> quads;
    if (font.bakeSize <= 0.0f || pixelSize <= 0.0f) return quads;
    const float scale = pixelSize / font.bakeSize;
    const std::vector<Line> lines = BreakLines(Utf8::Decode(text), scale, wrap, rect.width, font);

    const float ascent = font.ascent * scale;
    const float lineHeight = (font.ascent - font.descent + font.lineGap) * scale * lineSpacing;
    const float blockHeight =
        (font.ascent - font.descent) * scale + lineHeight * static_cast<float>(lines.size() - 1);
    // Depends on the order of TextAnchor's values: LowerCenter is 7, giving column 1 and row 2.
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float blockTop = rect.y + rect.height;
    if (row == 1) blockTop = rect.y + (rect.height + blockHeight) * 0.5f;
    if (row == 2) blockTop = rect.y + blockHeight;

    float baseline = blockTop - ascent;
    for (const Line& line : lines) {
        float pen = rect.x;
        if (column == 1) pen = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) pen = rect.x + rect.width - line.width;
        for (const Glyph* g : line.glyphs) {
            if (g->width > 0 && g->height > 0) {
                // offsetY runs downwards while layout y runs upwards, hence the subtraction.
                const float top = baseline - g->offsetY * scale;
                const float h = static_cast<float>(g->height) * scale;
                quads.push_back(
                    {{pen + g->offsetX * scale, top - h, static_cast<float>(g->width) * scale, h}, g});
            }
            pen += g->advance * scale;
        }
        baseline -= lineHeight;
    }
    return quads;
}

std::u32string TextLayout::Missing(std::string_view text, const FontAtlas& font) {
    std::u32string missing;
    for (char32_t c : Utf8::Decode(text)) {
        // Asks the font directly, since GlyphFor's question mark would hide the gap.
        if (c == U'\n' || font.Find(c)) continue;
        if (missing.find(c) == std::u32string::npos) missing.push_back(c);
    }
    return missing;
}

}  // namespace platform
