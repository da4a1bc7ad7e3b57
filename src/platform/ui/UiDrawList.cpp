#include "platform/ui/UiDrawList.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTree.h"

namespace platform {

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
                list.quads.push_back({shown, white, white, image->color, false});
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
