#pragma once
// A text label drawn with the built-in font, wrapped to its rectangle and aligned inside it. With an
// outline (a colour with alpha and a width in layout units) the glyphs are first drawn in the outline's
// colour around their place, so the text reads over any background.

#include <array>
#include <string>
#include <string_view>

#include "platform/assets/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::string_view, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
};

class Text : public Graphic {
public:
    std::string text;        // UTF-8
    float fontSize = 48.0f;  // layout units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    bool wrap = true;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;

    bool HasOutline() const { return outlineWidth > 0.0f && outlineColor.a > 0.0f; }

    std::string TypeName() const override { return "Text"; }

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("lineSpacing", lineSpacing);
        v("wrap", wrap);
        v("outlineColor", outlineColor);
        v("outlineWidth", outlineWidth);
    }
};

}  // namespace platform
