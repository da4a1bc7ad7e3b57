#pragma once
// What the UI pass draws this frame: textured quads in screen pixels, in drawing order, sampling the font
// atlas (glyphs, and its white texel for plain images) or the picture atlas, so the whole UI is one draw
// call.

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiImageAtlas.h"

namespace platform {

class Image;

struct UiQuad {
    Rect rect;            // screen pixels, origin bottom-left
    Vector2 uvMin{0.0f};  // texture coordinates at the rectangle's bottom-left corner
    Vector2 uvMax{0.0f};  // ... and at its top-right corner
    Color color;
    bool text = false;     // samples the font's distance field
    bool picture = false;  // samples the picture atlas
    // A piece of a radial fill is no rectangle: then these corners (in the order bottom-left, bottom-right,
    // top-right, top-left of a rectangle) and their texture coordinates are drawn instead of rect and uvs.
    bool shaped = false;
    std::array<Vector2, 4> corners{};
    std::array<Vector2, 4> cornerUvs{};

    // The corners and texture coordinates drawn, shaped or not.
    std::array<Vector2, 4> Corners() const;
    std::array<Vector2, 4> CornerUvs() const;
};

struct UiDrawList {
    std::vector<UiQuad> quads;

    int drawCalls() const { return quads.empty() ? 0 : 1; }

    // Pictures are placed in `pictures` as they are met; without an atlas, images with a texture are drawn
    // plain.
    static UiDrawList Build(const Scene& scene, Vector2 screenSize, const FontAtlas& font,
                            UiImageAtlas* pictures = nullptr);
    // The part of an image's rectangle a horizontal or vertical fill shows.
    static Rect FilledRect(const Rect& rect, bool filled, bool vertical, int origin, float amount);

private:
    void AddImage(const Image& image, const Rect& pixels, float canvasScale, const FontAtlas& font,
                  UiImageAtlas* pictures);
    void AddSliced(const Image& image, const Rect& rect, float canvasScale, Vector2 uvMin, Vector2 uvMax,
                   Vector2 texels);
};

}  // namespace platform
