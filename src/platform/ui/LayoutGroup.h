#pragma once
// Lines up the active children of a UI element in a row or a column, each keeping its own size, the
// whole line centred in the element. With a line length, a child that would take its line past that
// length starts a new one below (a row) or beside (a column) it, each line centred on its own and the
// lines together centred in the element, so a list that grows stays on the screen. Re-arranged after
// the frame's updates, so elements made or switched on during the frame are in place when it is drawn.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class RectTransform;

enum class LayoutAxis { Horizontal, Vertical };

template <>
struct EnumNames<LayoutAxis> {
    static constexpr std::array<std::string_view, 2> names{"Horizontal", "Vertical"};
};

class LayoutGroup : public Behaviour {
public:
    LayoutAxis axis = LayoutAxis::Horizontal;  // a row runs left to right, a column top to bottom
    float spacing = 0.0f;                      // layout units between neighbours
    float lineLength = 0.0f;                   // the longest a line may be; 0: all on one line
    float lineSpacing = 0.0f;                  // layout units between lines

    // Room for the lines and children of a usual row from the start: a panel made hidden (a level-up's
    // cards, their stars) is first arranged in play, when it is shown.
    LayoutGroup();

    void LateUpdate() override { Arrange(); }
    void Arrange();

    std::string TypeName() const override { return "LayoutGroup"; }

    template <class V>
    void Fields(V& v) {
        v("axis", axis);
        v("spacing", spacing);
        v("lineLength", lineLength);
        v("lineSpacing", lineSpacing);
    }

private:
    struct Line {
        std::size_t first = 0;  // its children: [first, last) of the arranged ones
        std::size_t last = 0;
        float length = 0.0f;  // along the line
        float depth = 0.0f;   // across it: its largest child
    };

    // Places the children [first, last) of the arranged ones as one line centred at `across`.
    void PlaceLine(std::size_t first, std::size_t last, float length, float across);

    static constexpr std::size_t kUsualChildren = 16;
    // Kept between layouts, so arranging allocates nothing once it has run.
    std::vector<RectTransform*> _arranged;
    std::vector<Line> _lines;
};

}  // namespace platform
