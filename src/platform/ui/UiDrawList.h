#pragma once
// What the UI pass draws this frame: textured quads in screen pixels, in drawing order, all sampling
// the font atlas (untextured images sample its white texel), so the whole UI is one draw call.

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Rect.h"

namespace platform {

struct UiQuad {
    Rect rect;            // screen pixels, origin bottom-left
    Vector2 uvMin{0.0f};  // texture coordinates at the rectangle's bottom-left corner
    Vector2 uvMax{0.0f};  // ... and at its top-right corner
    Color color;
    bool text = false;
};

struct UiDrawList {
    std::vector<UiQuad> quads;

    int drawCalls() const { return quads.empty() ? 0 : 1; }

    static UiDrawList Build(const Scene& scene, Vector2 screenSize, const FontAtlas& font);
    // The part of an image's rectangle its fill amount shows.
    static Rect FilledRect(const Rect& rect, bool filled, bool vertical, int origin, float amount);
};

}  // namespace platform
