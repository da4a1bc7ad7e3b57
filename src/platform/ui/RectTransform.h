#pragma once
// Placement of a UI element inside its parent's rectangle, in reference-layout units (the canvas is
// 1080 x 1920 units on a portrait phone): anchors as fractions of the parent, a pivot as a fraction of
// the element, the pivot's offset from the anchors and the size beyond the anchors' span. With an
// `anchorColumn` the anchors are taken in a column of at most that many units in the middle of the parent,
// so a corner element of a portrait layout stays beside the middle view on a wide screen.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    float anchorColumn = 0.0f;  // 0: the parent's whole width

    // This element's rectangle inside a parent rectangle (same units).
    Rect RectIn(const Rect& parent) const;
    // Stretch over the whole parent.
    void Stretch();

    std::string TypeName() const override { return "RectTransform"; }

    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
        v("anchorColumn", anchorColumn);
    }
};

}  // namespace platform
