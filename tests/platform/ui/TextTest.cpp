/*
 * Tests text from bytes to placed glyphs: UTF-8 decoding, line layout, and the font atlas built
 * into the program. The layout tests use a made-up font of equal boxes, so positions can be
 * counted in tens. The tests of the built-in font read the JSON content from the source tree, so a
 * new text with a character the atlas lacks fails here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace platform {
namespace {

TEST(Utf8, DecodesChineseAndReplacesMalformedBytes) {
    EXPECT_EQ(Utf8::Decode("关卡 1"), U"关卡 1");
    EXPECT_EQ(Utf8::Decode("a\xC3\xA9"), U"a\u00E9");
    // The literal is in two parts because b is a hex digit and would otherwise be read into the
    // escape.
    EXPECT_EQ(Utf8::Decode("\xFF"
                           "b"),
              U"\uFFFD"
              "b");
    // These are the first two bytes of a three-byte sequence, and each one gives its own
    // replacement character.
    EXPECT_EQ(Utf8::Decode("\xE5\x85"), U"\uFFFD\uFFFD") << "a sequence cut short";
    // Only the lead byte is replaced. The two bytes after it are not continuation bytes, so they
    // are decoded afresh as letters.
    EXPECT_EQ(Utf8::Decode("\xE5\x41\x41"),
              U"\uFFFD"
              "AA");
}

// A font of fixed-width boxes: every glyph is 10 wide, advances 10, stands 8 above the baseline.
class BoxFont : public ::testing::Test {
protected:
    void SetUp() override {
        for (char32_t c : std::u32string(U" ?abcdefghij关卡")) {
            Glyph g;
            g.codepoint = c;
            // A space has no box but still advances, so it moves the text along without giving a
            // quad.
            g.width = c == U' ' ? 0 : 10;
            g.height = c == U' ' ? 0 : 8;
            g.offsetY = -8.0f;
            g.advance = 10.0f;
            glyphs.push_back(g);
        }
        // Glyphs are kept in codepoint order, as the built-in font's test also demands, and the
        // characters above are not listed that way.
        std::sort(glyphs.begin(), glyphs.end(),
                  [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
        font.bakeSize = 10.0f;
        font.ascent = 8.0f;
        font.descent = -2.0f;
        font.glyphs = glyphs;
    }
    std::vector<GlyphQuad> Layout(const char* text, TextAnchor anchor, bool wrap = true,
                                  Rect rect = {0, 0, 100, 100}) {
        return TextLayout::Layout(text, 10.0f, anchor, 1.0f, wrap, rect, font);
    }
    std::vector<Glyph> glyphs;
    FontAtlas font;
};

TEST_F(BoxFont, AlignsTheTextInsideItsRectangle) {
    struct Case {
        TextAnchor anchor;
        float firstX, top;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 100},    {TextAnchor::UpperCenter, 35, 100},
        {TextAnchor::UpperRight, 70, 100},  {TextAnchor::MiddleLeft, 0, 55},
        {TextAnchor::MiddleCenter, 35, 55}, {TextAnchor::LowerRight, 70, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const auto quads = Layout("abc", c.anchor);
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_FLOAT_EQ(quads[0].rect.x, c.firstX);
        EXPECT_FLOAT_EQ(quads[0].rect.y + quads[0].rect.height, c.top);
        EXPECT_FLOAT_EQ(quads[2].rect.x, c.firstX + 20);
    }
}

TEST_F(BoxFont, BreaksLinesAtNewlinesAndBeforeWordsThatDoNotFit) {
    auto quads = Layout("ab\ncd", TextAnchor::UpperLeft);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[2].rect.x, 0.0f);
    EXPECT_FLOAT_EQ(quads[0].rect.y - quads[2].rect.y, 10.0f) << "one line height lower";

    // The whole text needs 90 and only 60 is there. The space gives no quad, so index 4 is the e.
    quads = Layout("abcd efgh", TextAnchor::UpperLeft, true, {0, 0, 60, 100});
    ASSERT_EQ(quads.size(), 8u);
    EXPECT_FLOAT_EQ(quads[4].rect.x, 0.0f) << "the second word starts the next line";
    EXPECT_LT(quads[4].rect.y, quads[3].rect.y);

    // Three characters of 10 fit into 35, so the fourth opens the second line.
    quads = Layout("关卡关卡关卡关卡", TextAnchor::UpperLeft, true, {0, 0, 35, 100});
    ASSERT_EQ(quads.size(), 8u);
    EXPECT_FLOAT_EQ(quads[3].rect.x, 0.0f) << "text without spaces breaks between characters";

    quads = Layout("abcd efgh", TextAnchor::UpperLeft, false, {0, 0, 60, 100});
    EXPECT_FLOAT_EQ(quads[7].rect.x, 80.0f) << "no wrapping: one line";
}

TEST_F(BoxFont, DrawsMissingCharactersAsQuestionMarksAndReportsThem) {
    const auto quads = Layout("a波b", TextAnchor::UpperLeft);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[1].glyph->codepoint, U'?');
    // Each missing character is reported once, in the order of first appearance.
    EXPECT_EQ(TextLayout::Missing("a波b波数", font), U"波数");
}

void CollectStrings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    if (j.is_array() || j.is_object()) {
        // Iterating over an object visits its values, so keys are not collected.
        for (const auto& item : j)
            CollectStrings(item, out);
    }
}

TEST(BuiltinFont, CoversEveryTextOfTheContentAndTheScreenTitles) {
    const FontAtlas& font = FontAtlas::Builtin();
    // These stop the test before the pixel lookup below could go through a null pointer.
    ASSERT_GT(font.width, 0);
    ASSERT_NE(font.pixels, nullptr);
    EXPECT_EQ(
        font.pixels[static_cast<int>(font.whiteTexel.y) * font.width + static_cast<int>(font.whiteTexel.x)],
        255);

    std::vector<std::string> texts = {"关卡 {0}", "波数 {0}", "{0}%", "{0:0}/{1:0}", "0123456789/%."};
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RUNNER_SOURCE_DIR "/content")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CollectStrings(nlohmann::json::parse(in), texts);
        ++files;
    }
    // Without this, a folder with no JSON files would pass while checking hardly anything.
    EXPECT_GT(files, 0);
    for (const std::string& text : texts) {
        const std::u32string missing = TextLayout::Missing(text, font);
        EXPECT_TRUE(missing.empty()) << "the font atlas lacks characters of \"" << text << "\"";
    }
}

TEST(BuiltinFont, GlyphsAreSortedAndInsideTheAtlas) {
    const FontAtlas& font = FontAtlas::Builtin();
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const Glyph& g = font.glyphs[i];
        if (i > 0) {
            // Strictly less, so duplicates fail as well as a wrong order.
            EXPECT_LT(font.glyphs[i - 1].codepoint, g.codepoint);
        }
        EXPECT_LE(g.x + g.width, font.width);
        EXPECT_LE(g.y + g.height, font.height);
        // Find must return the font's own entry, not an equal copy.
        EXPECT_EQ(font.Find(g.codepoint), &g);
    }
    // A lookup that fails gives null; the question mark is put in by the layout.
    EXPECT_EQ(font.Find(U'\u2603'), nullptr);
}

}  // namespace
}  // namespace platform
