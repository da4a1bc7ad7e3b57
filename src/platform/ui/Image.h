#pragma once
// A rectangle the canvas draws in its colour: plain, a picture (`texture`, a PNG under content/) or one
// character of the text font (`sprite`). Simple stretches it over the rectangle. Sliced keeps the picture's
// `border` (texels, left, bottom, right, top) at its own size, `borderScale` canvas units a texel, and
// stretches only the middle, so one small picture makes cards and bars of any size. Filled shows only
// `fillAmount` (0..1) of it: Horizontal cut from the left (origin 0) or right (1), Vertical from the bottom
// (0) or top (1), Radial360 swept around the centre from the bottom (origin 0), right (1), top (2) or left
// (3), clockwise or not. A horizontal or vertical fill of a picture with a border is sliced over the part
// it shows, so a rounded bar keeps both its rounded ends as it fills.

#include <array>
#include <string>
#include <string_view>

#include "platform/assets/EnumNames.h"
#include "platform/assets/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::string_view, 3> names{"Simple", "Sliced", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 3> names{"Horizontal", "Vertical", "Radial360"};
};

class Image : public Graphic {
public:
    ImageType imageType = ImageType::Simple;  // "type" names the component in content files
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    Texture* texture = nullptr;
    Vector4 border{0.0f};  // texels kept at their size when sliced: left, bottom, right, top
    float borderScale = 1.0f;
    // One character of the text font (such as "★", "●" or "♥") stretched over the rectangle, so icons and
    // stars need no picture files; it is drawn instead of the texture.
    std::string sprite;

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = math::Clamp01(amount); }

    std::string TypeName() const override { return "Image"; }

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("imageType", imageType);
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin);
        v("fillClockwise", fillClockwise);
        v("_fillAmount", _fillAmount);
        v("texture", texture);
        v("border", border);
        v("borderScale", borderScale);
        v("sprite", sprite);
    }

private:
    float _fillAmount = 1.0f;
};

}  // namespace platform
