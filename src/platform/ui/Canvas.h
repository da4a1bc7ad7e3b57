#pragma once
// The root of a UI tree: a layout of `referenceResolution` units scaled to the screen. On screens as
// tall as the reference or taller, the scale blends matching the width and matching the height (0 = width,
// 1 = height) geometrically, so a portrait layout keeps its proportions on taller phones. On wider screens
// (landscape, desktop) it matches the height, the shorter side, as canvas scalers do: the portrait layout
// keeps its view in the middle and the extra width goes to the sides. Canvases draw in `sortingOrder`.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per layout unit.
    float ScaleFactor(Vector2 screenSize) const;
    // The canvas rectangle in layout units, origin at the bottom-left corner of the screen.
    Rect LayoutRect(Vector2 screenSize) const;

    std::string TypeName() const override { return "Canvas"; }

    template <class V>
    void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("sortingOrder", sortingOrder);
    }
};

}  // namespace platform
