#pragma once
// The root of a UI tree: a layout of `referenceResolution` units scaled to the screen. On screens as
// tall as the reference or taller, the scale blends matching the width and matching the height (0 = width,
// 1 = height) geometrically, so a portrait layout keeps its proportions on taller phones. On wider screens
// (landscape, desktop) the layout is at least the reference's width and at least `landscapeHeight` units
// tall, at the largest scale that gives both: the portrait layout keeps its view in the middle, the extra
// width goes to the sides, and with a `landscapeHeight` below the reference's height a layout that fits
// in fewer units is drawn bigger than a plain height match would draw it (0 = the reference's height).
// Canvases draw in `sortingOrder`.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    float landscapeHeight = 0.0f;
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
        v("landscapeHeight", landscapeHeight);
        v("sortingOrder", sortingOrder);
    }
};

}  // namespace platform
