#include "platform/ui/UiDrawList.h"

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
    return glyph && glyph->width > 0 && glyph->height > 0 ? glyph : nullptr;
}

}  // namespace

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

UiDrawList UiDrawList::Build(const Scene& scene, Vector2 screenSize, const FontAtlas& font) {
    UiDrawList list;
    const float texelW = font.width > 0 ? 1.0f / static_cast<float>(font.width) : 0.0f;
    const float texelH = font.height > 0 ? 1.0f / static_cast<float>(font.height) : 0.0f;
    const Vector2 white{(font.whiteTexel.x + 0.5f) * texelW, (font.whiteTexel.y + 0.5f) * texelH};
    UiTree::Walk(scene, screenSize, [&](GameObject& object, const Rect& pixels) {
        float scale = 1.0f;
        if (const Canvas* canvas = object.GetComponentInParent<Canvas>())
            scale = canvas->ScaleFactor(screenSize);
        for (const auto& component : object.components()) {
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                if (!image->isActiveAndEnabled() || image->color.a <= 0.0f) continue;
                const Rect shown = FilledRect(pixels, image->imageType == ImageType::Filled,
                                              image->fillMethod == FillMethod::Vertical, image->fillOrigin,
                                              image->fillAmount());
                if (shown.width <= 0.0f || shown.height <= 0.0f) continue;
                const Glyph* glyph = SpriteGlyph(image->sprite, font);
                if (!glyph) {
                    list.quads.push_back({shown, white, white, image->color, false});
                    continue;
                }
                // The glyph's cell stretched over the whole rectangle, cut as the fill cuts it.
                const Vector2 cellMin{static_cast<float>(glyph->x) * texelW,
                                      static_cast<float>(glyph->y + glyph->height) * texelH};
                const Vector2 cellMax{static_cast<float>(glyph->x + glyph->width) * texelW,
                                      static_cast<float>(glyph->y) * texelH};
                const Vector2 low = (shown.min() - pixels.min()) / pixels.size();
                const Vector2 high = (shown.max() - pixels.min()) / pixels.size();
                list.quads.push_back({shown, cellMin + (cellMax - cellMin) * low,
                                      cellMin + (cellMax - cellMin) * high, image->color, true});
            } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
                if (!text->isActiveAndEnabled() || text->color.a <= 0.0f || text->text.empty()) continue;
                for (const GlyphQuad& q :
                     TextLayout::Layout(text->text, text->fontSize * scale, text->alignment,
                                        text->lineSpacing, text->wrap, pixels, font)) {
                    const Glyph& g = *q.glyph;
                    const Vector2 uvMin{static_cast<float>(g.x) * texelW,
                                        static_cast<float>(g.y + g.height) * texelH};
                    const Vector2 uvMax{static_cast<float>(g.x + g.width) * texelW,
                                        static_cast<float>(g.y) * texelH};
                    list.quads.push_back({q.rect, uvMin, uvMax, text->color, true});
                }
            }
        }
    });
    return list;
}

}  // namespace platform
