/*
 * Turns the live UI into a flat list of quads whose order is the drawing order. Build walks the
 * tree and takes each object's components in turn: a visible image goes to AddImage, a visible
 * text becomes a quad per glyph and copy. AddImage first settles what the image samples, then cuts
 * it into one piece, up to nine slices or up to four radial quarters. Atlas rows count from the
 * top while screen y points up, so for glyphs and pictures uvMin holds the larger v.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/Utf8.h"

namespace platform {
namespace {

// The glyph an image's sprite names: exactly one character the font has.
const Glyph* SpriteGlyph(const std::string& sprite, const FontAtlas& font) {
    if (sprite.empty()) return nullptr;
    const std::u32string characters = Utf8::Decode(sprite);
    if (characters.size() != 1) return nullptr;
    const Glyph* glyph = font.Find(characters[0]);
    // A glyph without area counts as none, so the image falls back to its texture or to plain
    // colour.
    return glyph && glyph->width > 0 && glyph->height > 0 ? glyph : nullptr;
}

// What an image samples: texture coordinates at its bottom-left and top-right corners, and which texture.
struct Source {
    // When both corners are equal, At gives the same point for every input, which is how a plain
    // image gets its flat colour.
    Vector2 uvMin{0.0f}, uvMax{0.0f};
    bool text = false, picture = false;
    Vector2 texels{0.0f};  // the picture's size, for slicing

    Vector2 At(Vector2 local) const { return uvMin + (uvMax - uvMin) * local; }
};

// The direction a quarter turn on from `v`.
Vector2 QuarterTurn(Vector2 v, bool clockwise) { return clockwise ? Vector2{v.y, -v.x} : Vector2{-v.y, v.x}; }

}  // namespace

std::array<Vector2, 4> UiQuad::Corners() const {
    // A plain rectangle's corners run counter-clockwise from the bottom-left; CornerUvs must keep
    // the same order, as the two arrays are matched by index.
    if (shaped) return corners;
    return {rect.min(), Vector2{rect.x + rect.width, rect.y}, rect.max(), Vector2{rect.x, rect.y + rect.height}};
}

std::array<Vector2, 4> UiQuad::CornerUvs() const {
    if (shaped) return cornerUvs;
    return {uvMin, Vector2{uvMax.x, uvMin.y}, uvMax, Vector2{uvMin.x, uvMax.y}};
}

// Shrinks one axis and leaves the other alone. With x 10, width 200 and amount 0.25, origin 0
// gives x 10 and width 50, while origin 1 keeps the right edge and gives x 160. Any origin other
// than 1 acts like 0.
Rect UiDrawList::FilledRect(const Rect& rect, bool filled, bool vertical, int origin, float amount) {
    if (!filled) return rect;
    const float fill = math::Clamp01(amount);
    Rect shown = rect;
    if (vertical) {
        shown.height = rect.height * fill;
        if (origin == 1) shown.y = rect.y + rect.height - shown.height;
    } else {
        shown.width = rect.width * fill;
        if (origin == 1) shown.x = rect.x + rect.width - shown.width;
    }
    return shown;
}

void UiDrawList::AddImage(const Image& image, const Rect& pixels, float canvasScale, const FontAtlas& font,
                          UiImageAtlas* pictures) {
    // The divisions by the rectangle's size further down rely on both sides being above zero.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) return;
    const float texelW = font.width > 0 ? 1.0f / static_cast<float>(font.width) : 0.0f;
    const float texelH = font.height > 0 ? 1.0f / static_cast<float>(font.height) : 0.0f;
    Source source;
    // The half texel aims at the centre of the white texel, so filtering does not mix in its
    // neighbours. This source stays in use when neither branch below applies.
    source.uvMin = source.uvMax = {(font.whiteTexel.x + 0.5f) * texelW, (font.whiteTexel.y + 0.5f) * texelH};
    UiImageAtlas::Placement placement;
    // A sprite glyph wins over a texture; the texture is not even placed in the atlas then.
    if (const Glyph* glyph = SpriteGlyph(image.sprite, font)) {
        source.uvMin = {static_cast<float>(glyph->x) * texelW, static_cast<float>(glyph->y + glyph->height) * texelH};
        source.uvMax = {static_cast<float>(glyph->x + glyph->width) * texelW, static_cast<float>(glyph->y) * texelH};
        source.text = true;
    } else if (image.texture && pictures && pictures->Place(*image.texture, placement)) {
        source.uvMin = placement.uvMin;
        source.uvMax = placement.uvMax;
        source.picture = true;
        source.texels = {static_cast<float>(image.texture->width()), static_cast<float>(image.texture->height())};
    }
    // A piece of the image: the part of its rectangle between two local points (0..1 across it).
    auto piece = [&](Vector2 low, Vector2 high) {
        const Rect shown{pixels.x + pixels.width * low.x, pixels.y + pixels.height * low.y,
                         pixels.width * (high.x - low.x), pixels.height * (high.y - low.y)};
        // An empty fill ends here and adds no quad.
        if (shown.width <= 0.0f || shown.height <= 0.0f) return;
        quads.push_back({.rect = shown, .uvMin = source.At(low), .uvMax = source.At(high), .color = image.color,
                         .text = source.text, .picture = source.picture});
    };

    const bool radial = image.imageType == ImageType::Filled && image.fillMethod == FillMethod::Radial360;
    if (!radial) {
        const Rect shown =
            FilledRect(pixels, image.imageType == ImageType::Filled, image.fillMethod == FillMethod::Vertical,
                       image.fillOrigin, image.fillAmount());
        // A filled picture with a border is sliced too: all nine parts are squeezed into the
        // filled part. Without a border the fill crops instead, so half a horizontal fill from the
        // left samples only the left half of the picture.
        const bool sliced = image.imageType != ImageType::Simple && source.picture &&
                            (image.border.x > 0 || image.border.y > 0 || image.border.z > 0 || image.border.w > 0);
        if (sliced)
            AddSliced(image, shown, canvasScale, source.uvMin, source.uvMax, source.texels);
        else
            piece((shown.min() - pixels.min()) / pixels.size(), (shown.max() - pixels.min()) / pixels.size());
        return;
    }
    // Radial: a sweep around the centre, one quarter of the rectangle at a time. In the rectangle's own
    // square (-1..1 on both axes) a quarter is the square between two axes; the part swept so far is the
    // centre, the first axis's end, the corner once past 45 degrees, and where the sweep's ray leaves.
    constexpr float kQuarter = 1.57079632679f;
    // Bottom, right, top and left, as directions from the centre.
    static constexpr Vector2 kOrigins[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
    float sweep = image.fillAmount() * 4.0f * kQuarter;
    // The double remainder brings negative origins into 0..3 as well: -1 becomes 3, the left side.
    Vector2 from = kOrigins[((image.fillOrigin % 4) + 4) % 4];
    // Each turn uses up one quarter of the sweep. A fill of 0.3 is 108 degrees: one full quarter,
    // then a piece of 18 degrees. The limit of four keeps a larger sweep from going round again.
    for (int quarter = 0; quarter < 4 && sweep > 0.0f; ++quarter, sweep -= kQuarter) {
        const float angle = std::min(sweep, kQuarter);
        const Vector2 to = QuarterTurn(from, image.fillClockwise);
        const float c = std::cos(angle), s = std::sin(angle);
        // Dividing by the larger part pushes the unit ray out to the square's edge. At 30 degrees
        // c is 0.866 and s 0.5, giving the whole of `from` plus 0.577 of `to`. Within a quarter
        // the larger part is at least 0.707, so it is never a division by zero.
        const Vector2 ray = (from * c + to * s) / std::max(c, s);
        // Up to 45 degrees the third corner repeats the ray's end, so the four points collapse to
        // a triangle.
        const std::array<Vector2, 4> square = {Vector2{0.0f}, from, angle > 0.5f * kQuarter ? from + to : ray, ray};
        UiQuad q{.color = image.color, .text = source.text, .picture = source.picture, .shaped = true};
        Vector2 low{1e9f}, high{-1e9f};
        for (int i = 0; i < 4; ++i) {
            // From the -1..1 square to the 0..1 range that At and the pixel rectangle use.
            const Vector2 local = (square[i] + 1.0f) * 0.5f;
            q.corners[i] = pixels.min() + pixels.size() * local;
            q.cornerUvs[i] = source.At(local);
            low = glm::min(low, q.corners[i]);
            high = glm::max(high, q.corners[i]);
        }
        // A shaped quad still carries its bounding box and matching coordinates, though Corners
        // and CornerUvs ignore them.
        q.rect = {low.x, low.y, high.x - low.x, high.y - low.y};
        q.uvMin = source.At((low - pixels.min()) / pixels.size());
        q.uvMax = source.At((high - pixels.min()) / pixels.size());
        quads.push_back(q);
        from = to;
    }
}

// The border's x, y, z and w are the left, bottom, right and top widths in texels. `texels`
// divides below, so it must not be zero; AddImage slices only placed pictures, which have a size.
void UiDrawList::AddSliced(const Image& image, const Rect& rect, float canvasScale, Vector2 uvMin, Vector2 uvMax,
                           Vector2 texels) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    // Border widths on the screen, shrunk together where the rectangle is too small for both.
    const Vector4 b = glm::max(image.border, Vector4(0.0f));
    // `px` is in screen pixels while `b` stays in texels for the texture side. A border of 20 with
    // borderScale 1 and canvasScale 2 covers 40 pixels.
    Vector4 px = b * (image.borderScale * canvasScale);
    // Borders of 40 and 40 on a width of 60 give k = 0.75, so 30 each and no middle column. Each
    // axis shrinks on its own; without this the columns would overlap.
    if (px.x + px.z > rect.width) {
        const float k = rect.width / (px.x + px.z);
        px.x *= k;
        px.z *= k;
    }
    if (px.y + px.w > rect.height) {
        const float k = rect.height / (px.y + px.w);
        px.y *= k;
        px.w *= k;
    }
    const float xs[4] = {rect.x, rect.x + px.x, rect.x + rect.width - px.z, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + px.y, rect.y + rect.height - px.w, rect.y + rect.height};
    // The same grid lines as fractions of the picture: a left border of 20 on 100 texels ends at
    // 0.2, however wide it is on the screen.
    const float us[4] = {0.0f, b.x / texels.x, 1.0f - b.z / texels.x, 1.0f};
    const float vs[4] = {0.0f, b.y / texels.y, 1.0f - b.w / texels.y, 1.0f};
    auto uv = [&](float u, float v) { return uvMin + (uvMax - uvMin) * Vector2{u, v}; };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Sides without a border and a middle squeezed to nothing leave cells without area.
            if (cell.width <= 1e-3f || cell.height <= 1e-3f) continue;
            quads.push_back({.rect = cell, .uvMin = uv(us[i], vs[j]), .uvMax = uv(us[i + 1], vs[j + 1]),
                             .color = image.color, .picture = true});
        }
    }
}

UiDrawList UiDrawList::Build(const Scene& scene, Vector2 screenSize, const FontAtlas& font,
                             UiImageAtlas* pictures) {
    UiDrawList list;
    const float texelW = font.width > 0 ? 1.0f / static_cast<float>(font.width) : 0.0f;
    const float texelH = font.height > 0 ? 1.0f / static_cast<float>(font.height) : 0.0f;
    UiTree::Walk(scene, screenSize, [&](GameObject& object, const Rect& pixels) {
        // The rectangle from Walk is in pixels already; font size, outline width and slice borders
        // still need the canvas's factor.
        float scale = 1.0f;
        if (const Canvas* canvas = object.GetComponentInParent<Canvas>())
            scale = canvas->ScaleFactor(screenSize);
        for (const auto& component : object.components()) {
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                // An image skipped here does not take up room in the picture atlas either.
                if (image->isActiveAndEnabled() && image->color.a > 0.0f)
                    list.AddImage(*image, pixels, scale, font, pictures);
            } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
                if (!text->isActiveAndEnabled() || text->color.a <= 0.0f || text->text.empty()) continue;
                const std::vector<GlyphQuad> glyphs = TextLayout::Layout(
                    text->text, text->fontSize * scale, text->alignment, text->lineSpacing, text->wrap, pixels, font);
                // Appends the whole text once, moved by `offset`. The layout is computed once and
                // shared by all copies, so an outlined text costs nine quads per glyph.
                auto add = [&](Vector2 offset, const Color& color) {
                    for (const GlyphQuad& q : glyphs) {
                        const Glyph& g = *q.glyph;
                        const Vector2 uvMin{static_cast<float>(g.x) * texelW,
                                            static_cast<float>(g.y + g.height) * texelH};
                        const Vector2 uvMax{static_cast<float>(g.x + g.width) * texelW,
                                            static_cast<float>(g.y) * texelH};
                        const Rect rect{q.rect.x + offset.x, q.rect.y + offset.y, q.rect.width, q.rect.height};
                        list.quads.push_back(
                            {.rect = rect, .uvMin = uvMin, .uvMax = uvMax, .color = color, .text = true});
                    }
                };
                if (text->HasOutline()) {
                    // Eight copies around the glyphs' place make an even rim at any size.
                    const float d = text->outlineWidth * scale;
                    // About one over the square root of two, so the diagonal copies lie as far out
                    // as the straight ones: for d = 2, k is about 1.41 on each axis.
                    const float k = d * 0.7071f;
                    const Vector2 around[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {k, k}, {k, -k}, {-k, k}, {-k, -k}};
                    for (const Vector2& offset : around)
                        add(offset, text->outlineColor);
                }
                // Added last, so the text itself covers the inner part of its outline.
                add({0.0f, 0.0f}, text->color);
            }
        }
    });
    return list;
}

}  // namespace platform
