/*
 * Arranges a UI element's children in two passes over one shared list. Arrange first gathers the
 * children that take part and breaks them into index ranges, measuring each line's length and
 * depth. It then stacks the lines around the centre and has PlaceLine write the positions.
 * PlaceLine indexes the list Arrange has just filled, so it must run after that pass. Children's
 * sizes are read but left unchanged.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace platform {

LayoutGroup::LayoutGroup() {
    _arranged.reserve(kUsualChildren);
    _lines.reserve(kUsualChildren);
}

void LayoutGroup::Arrange() {
    const bool row = axis == LayoutAxis::Horizontal;
    std::vector<RectTransform*>& arranged = _arranged;
    arranged.clear();
    for (Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        auto* rect = object.GetComponent<RectTransform>();
        if (!object.activeSelf() || object.isDestroyRequested() || !rect) continue;
        arranged.push_back(rect);
    }
    if (arranged.empty()) return;
    std::vector<Line>& lines = _lines;
    lines.clear();
    Line line;
    for (std::size_t i = 0; i < arranged.size(); ++i) {
        const Vector2 size = arranged[i]->sizeDelta;
        const float along = row ? size.x : size.y;
        const float across = row ? size.y : size.x;
        // A line's first child stays on it even when longer than lineLength. With lineLength 250,
        // spacing 10 and children of 100, two take 210 and a third would reach 320, so it wraps.
        const bool wraps = lineLength > 0.0f && i > line.first && line.length + spacing + along > lineLength;
        if (wraps) {
            line.last = i;
            lines.push_back(line);
            line = Line{i, i, 0.0f, 0.0f};
        }
        line.length += (i > line.first ? spacing : 0.0f) + along;
        line.depth = std::max(line.depth, across);
    }
    line.last = arranged.size();
    lines.push_back(line);

    float depth = lineSpacing * static_cast<float>(lines.size() - 1);
    for (const Line& each : lines)
        depth += each.depth;
    // A single line sits on the element's centre line; more go top to bottom (rows) or left to right
    // (columns) around it.
    float pen = -depth * 0.5f;
    for (const Line& each : lines) {
        const float centre = pen + each.depth * 0.5f;
        // Layout y grows upwards, so a row's offset is flipped to put the first line on top.
        PlaceLine(each.first, each.last, each.length, row ? 0.0f - centre : centre);
        pen += each.depth + lineSpacing;
    }
}

void LayoutGroup::PlaceLine(std::size_t first, std::size_t last, float length, float across) {
    const bool row = axis == LayoutAxis::Horizontal;
    float pen = -length * 0.5f;
    for (std::size_t i = first; i < last; ++i) {
        RectTransform* rect = _arranged[i];
        const float size = row ? rect->sizeDelta.x : rect->sizeDelta.y;
        // Overwrites the child's own anchors and pivot, so that anchoredPosition measures from
        // centre to centre.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        const float centre = pen + size * 0.5f;
        rect->anchoredPosition = row ? Vector2{centre, across} : Vector2{across, -centre};
        pen += size + spacing;
    }
}

}  // namespace platform
