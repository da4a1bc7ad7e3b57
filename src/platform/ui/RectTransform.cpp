/*
 * Derives an element's rectangle from its parent's by spanning the anchors, then setting the pivot
 * at its offset from them.
 */
#include "platform/ui/RectTransform.h"

namespace platform {

Rect RectTransform::RectIn(const Rect& frame) const {
    Rect parent = frame;
    if (anchorColumn > 0.0f && parent.width > anchorColumn) {
        parent.x += (parent.width - anchorColumn) * 0.5f;
        parent.width = anchorColumn;
    }
    const Vector2 anchorLow = parent.min() + parent.size() * anchorMin;
    const Vector2 anchorHigh = parent.min() + parent.size() * anchorMax;
    // Anchors 0 and 1 in a parent 400 wide with sizeDelta -40 give 360; equal anchors leave
    // sizeDelta as the whole size.
    const Vector2 size = anchorHigh - anchorLow + sizeDelta;
    const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const Vector2 low = pivotPoint - size * pivot;
    return {low.x, low.y, size.x, size.y};
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

}  // namespace platform
