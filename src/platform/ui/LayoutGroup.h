#pragma once
// Lines up the active children of a UI element in a row or a column, each keeping its own size, the
// whole line centred in the element. Re-arranged after the frame's updates, so elements made or
// switched on during the frame are in place when it is drawn.

#include <array>
#include <string_view>

#include "platform/assets/EnumNames.h"
#include "platform/scene/Behaviour.h"

namespace platform {

enum class LayoutAxis { Horizontal, Vertical };

template <>
struct EnumNames<LayoutAxis> {
    static constexpr std::array<std::string_view, 2> names{"Horizontal", "Vertical"};
};

class LayoutGroup : public Behaviour {
public:
    LayoutAxis axis = LayoutAxis::Horizontal;  // a row runs left to right, a column top to bottom
    float spacing = 0.0f;                      // layout units between neighbours

    void LateUpdate() override { Arrange(); }
    void Arrange();

    std::string TypeName() const override { return "LayoutGroup"; }

    template <class V>
    void Fields(V& v) {
        v("axis", axis);
        v("spacing", spacing);
    }
};

}  // namespace platform
