#include "platform/ui/LayoutGroup.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void LayoutGroup::Arrange() {
    const bool row = axis == LayoutAxis::Horizontal;
    float length = 0.0f;
    int count = 0;
    for (Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        const auto* rect = object.GetComponent<RectTransform>();
        if (!object.activeSelf() || object.isDestroyRequested() || !rect) continue;
        length += row ? rect->sizeDelta.x : rect->sizeDelta.y;
        ++count;
    }
    if (count == 0) return;
    length += spacing * static_cast<float>(count - 1);
    float pen = -length * 0.5f;
    for (Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        auto* rect = object.GetComponent<RectTransform>();
        if (!object.activeSelf() || object.isDestroyRequested() || !rect) continue;
        const float size = row ? rect->sizeDelta.x : rect->sizeDelta.y;
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        const float centre = pen + size * 0.5f;
        rect->anchoredPosition = row ? Vector2{centre, 0.0f} : Vector2{0.0f, -centre};
        pen += size + spacing;
    }
}

}  // namespace platform
