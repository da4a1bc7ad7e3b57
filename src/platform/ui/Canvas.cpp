#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Canvas::ScaleFactor(Vector2 screenSize) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // A screen wider than the reference (a landscape phone, a desktop browser) keeps at least the
    // reference's width and `landscapeHeight` units of height, so the layout shows its own view in the
    // middle and only gains room at the sides. Just past the reference's shape this is its height.
    if (screenSize.x * referenceResolution.y > screenSize.y * referenceResolution.x) {
        const float height = landscapeHeight > 0.0f ? std::min(landscapeHeight, referenceResolution.y)
                                                    : referenceResolution.y;
        return std::min(std::max(screenSize.x, 1.0f) / referenceResolution.x, std::max(screenSize.y, 1.0f) / height);
    }
    const float byWidth = math::Log2(std::max(screenSize.x, 1.0f) / referenceResolution.x);
    const float byHeight = math::Log2(std::max(screenSize.y, 1.0f) / referenceResolution.y);
    const float match = math::Clamp01(matchWidthOrHeight);
    return math::Exp2(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::LayoutRect(Vector2 screenSize) const {
    const float scale = ScaleFactor(screenSize);
    return {0.0f, 0.0f, screenSize.x / scale, screenSize.y / scale};
}

}  // namespace platform
