#pragma once
// A filled rectangle or a one-character picture (see `sprite`). A Filled image shows only `fillAmount` (0..1)
// of itself, cut horizontally from the left (origin 0) or right (origin 1), or vertically from the bottom (0)
// or top (1).

#include <array>
#include <string>
#include <string_view>

#include "platform/assets/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::string_view, 2> names{"Simple", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 2> names{"Horizontal", "Vertical"};
};

class Image : public Graphic {
public:
    ImageType imageType = ImageType::Simple;  // "type" names the component in content files
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    // The picture: empty for a plain rectangle, or one character of the text font (such as "★", "●" or
    // "♥") stretched over the rectangle, so icons and stars need no image files.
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
        v("_fillAmount", _fillAmount);
        v("sprite", sprite);
    }

private:
    float _fillAmount = 1.0f;
};

}  // namespace platform
