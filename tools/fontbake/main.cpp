// fontbake: bakes the game's text font into a C++ source file at build time.
//
//   fontbake --font FILE.ttc --out FontAtlasData.cpp --scan DIR [--scan DIR...] [--size PX]
//
// The character set is printable ASCII, a few shapes for pictures, plus every non-ASCII character found
// in the .json, .h and .cpp files under the scanned folders (content texts and the titles in code). Glyphs
// are stored as signed distances (stb_truetype's SDF), so one small atlas stays sharp at any text size. The
// output defines platform::FontAtlas::Builtin().

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPadding = 6;
constexpr int kEdge = 128;
constexpr int kAtlasWidth = 1024;
constexpr int kWhiteBlock = 4;

struct BakedGlyph {
    char32_t codepoint = 0;
    int x = 0, y = 0, w = 0, h = 0;
    float offsetX = 0, offsetY = 0, advance = 0;
    std::vector<unsigned char> pixels;
};

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Adds the code points of UTF-8 text; malformed bytes are skipped.
void CollectCodepoints(const std::string& text, std::set<char32_t>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80             ? 0
                    : (lead & 0xE0) == 0xC0 ? 1
                    : (lead & 0xF0) == 0xE0 ? 2
                    : (lead & 0xF8) == 0xF0 ? 3
                                            : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            ++i;
            continue;
        }
        char32_t cp = extra == 0   ? lead
                      : extra == 1 ? (lead & 0x1F)
                      : extra == 2 ? (lead & 0x0F)
                                   : (lead & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (ok && cp >= 0x80 && cp != 0xFEFF) out.insert(cp);
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: fontbake --font FILE --out FILE.cpp --scan DIR [--scan DIR...] [--size PX]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string fontPath, outPath;
    std::vector<std::string> scanDirs;
    float size = 48.0f;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--font")
            fontPath = argv[++i];
        else if (arg == "--out")
            outPath = argv[++i];
        else if (arg == "--scan")
            scanDirs.push_back(argv[++i]);
        else if (arg == "--size")
            size = std::stof(argv[++i]);
        else
            return Usage();
    }
    if (fontPath.empty() || outPath.empty()) return Usage();

    std::string fontData;
    if (!ReadFile(fontPath, fontData)) {
        std::fprintf(stderr, "fontbake: cannot read the font %s\n", fontPath.c_str());
        return 1;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(fontData.data());
    stbtt_fontinfo font;
    const int offset = stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&font, bytes, offset)) {
        std::fprintf(stderr, "fontbake: %s is not a font stb_truetype can read\n", fontPath.c_str());
        return 1;
    }

    std::set<char32_t> codepoints;
    for (char32_t c = 32; c < 127; ++c)
        codepoints.insert(c);
    // The screen titles ("关卡 {0}", "波数 {0}"), even before any code or content spells them, and the
    // shapes images may use as pictures (Image::sprite).
    CollectCodepoints("关卡波数", codepoints);
    CollectCodepoints("★☆●○■□◆▲▼♥✓✕", codepoints);
    for (const auto& dir : scanDirs) {
        if (!fs::is_directory(dir)) continue;  // content may not exist yet
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".json" && ext != ".h" && ext != ".cpp")) continue;
            std::string text;
            if (ReadFile(entry.path(), text)) CollectCodepoints(text, codepoints);
        }
    }

    const float scale = stbtt_ScaleForPixelHeight(&font, size);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);

    std::vector<BakedGlyph> glyphs;
    for (char32_t cp : codepoints) {
        if (stbtt_FindGlyphIndex(&font, static_cast<int>(cp)) == 0) {
            std::fprintf(stderr, "fontbake: warning: the font has no glyph for U+%04X\n",
                         static_cast<unsigned>(cp));
            continue;
        }
        BakedGlyph g;
        g.codepoint = cp;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, static_cast<int>(cp), &advance, &bearing);
        g.advance = static_cast<float>(advance) * scale;
        int xoff = 0, yoff = 0;
        unsigned char* sdf =
            stbtt_GetCodepointSDF(&font, scale, static_cast<int>(cp), kPadding, kEdge,
                                  static_cast<float>(kEdge) / kPadding, &g.w, &g.h, &xoff, &yoff);
        if (sdf) {
            g.pixels.assign(sdf, sdf + g.w * g.h);
            stbtt_FreeSDF(sdf, nullptr);
            g.offsetX = static_cast<float>(xoff);
            g.offsetY = static_cast<float>(yoff);  // stb: from the baseline down to the top (negative: above)
        } else {
            g.w = g.h = 0;
        }
        glyphs.push_back(std::move(g));
    }

    // Shelf packing, tallest first; the solid white block sits at the top-left corner.
    std::vector<BakedGlyph*> order;
    for (auto& g : glyphs)
        order.push_back(&g);
    std::sort(order.begin(), order.end(),
              [](const BakedGlyph* a, const BakedGlyph* b) { return a->h > b->h; });
    int penX = kWhiteBlock + 1, penY = 0, shelf = kWhiteBlock;
    for (BakedGlyph* g : order) {
        if (g->w == 0) continue;
        if (penX + g->w > kAtlasWidth) {
            penX = 0;
            penY += shelf + 1;
            shelf = 0;
        }
        g->x = penX;
        g->y = penY;
        penX += g->w + 1;
        shelf = std::max(shelf, g->h);
    }
    int height = 1;
    while (height < penY + shelf)
        height *= 2;
    std::vector<unsigned char> atlas(static_cast<std::size_t>(kAtlasWidth * height), 0);
    for (int y = 0; y < kWhiteBlock; ++y) {
        for (int x = 0; x < kWhiteBlock; ++x)
            atlas[static_cast<std::size_t>(y * kAtlasWidth + x)] = 255;
    }
    for (const auto& g : glyphs) {
        for (int y = 0; y < g.h; ++y) {
            std::copy_n(g.pixels.begin() + y * g.w, g.w, atlas.begin() + (g.y + y) * kAtlasWidth + g.x);
        }
    }

    std::ostringstream out;
    out << std::fixed << std::setprecision(4);
    out << "// Generated by tools/fontbake from " << fs::path(fontPath).filename().string()
        << "; do not edit.\n"
        << "#include \"platform/ui/FontAtlas.h\"\n\nnamespace platform {\nnamespace {\n\n"
        << "const std::uint8_t kPixels[] = {\n";
    for (std::size_t i = 0; i < atlas.size(); ++i) {
        out << static_cast<int>(atlas[i]) << (i % 32 == 31 ? ",\n" : ",");
    }
    out << "};\n\nconst Glyph kGlyphs[] = {\n";
    for (const auto& g : glyphs) {
        out << "    {" << static_cast<unsigned>(g.codepoint) << "u, " << g.x << ", " << g.y << ", " << g.w
            << ", " << g.h << ", " << g.offsetX << "f, " << g.offsetY << "f, " << g.advance << "f},\n";
    }
    out << "};\n\n}  // namespace\n\n"
        << "const FontAtlas& FontAtlas::Builtin() {\n"
        << "    static const FontAtlas atlas = [] {\n"
        << "        FontAtlas a;\n"
        << "        a.width = " << kAtlasWidth << ";\n"
        << "        a.height = " << height << ";\n"
        << "        a.pixels = kPixels;\n"
        << "        a.bakeSize = " << size << "f;\n"
        << "        a.ascent = " << static_cast<float>(ascent) * scale << "f;\n"
        << "        a.descent = " << static_cast<float>(descent) * scale << "f;\n"
        << "        a.lineGap = " << static_cast<float>(lineGap) * scale << "f;\n"
        << "        a.edgeValue = " << kEdge << ".0f;\n"
        << "        a.spread = " << kPadding << ".0f;\n"
        << "        a.whiteTexel = {1.0f, 1.0f};\n"
        << "        a.glyphs = kGlyphs;\n"
        << "        return a;\n"
        << "    }();\n"
        << "    return atlas;\n"
        << "}\n\n}  // namespace platform\n";

    const std::string text = out.str();
    std::string existing;
    if (ReadFile(outPath, existing) && existing == text) return 0;  // unchanged: keep the timestamp
    std::ofstream file(outPath, std::ios::binary);
    file << text;
    if (!file) {
        std::fprintf(stderr, "fontbake: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("fontbake: %zu glyphs in a %dx%d atlas\n", glyphs.size(), kAtlasWidth, height);
    return 0;
}
