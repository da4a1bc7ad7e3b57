/*
 * Finds where UI trees start and computes single rectangles outside a walk.
 */
#include "platform/ui/UiTree.h"

namespace platform {

std::vector<Canvas*> UiTree::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) continue;
        const Transform* parent = canvas->transform().parent();
        // The search starts at the parent, because the canvas's own object would find itself.
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

Rect UiTree::ScreenRect(const GameObject& object, Vector2 screenSize) {
    std::vector<const GameObject*> chain;  // from the object up to its canvas
    const Canvas* canvas = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if ((canvas = t->gameObject().GetComponent<Canvas>())) break;
    }
    if (!canvas) return {};
    const float scale = canvas->ScaleFactor(screenSize);
    Rect layout = canvas->LayoutRect(screenSize);
    // The chain runs upwards, so it is read backwards, from the outside in. Its last entry is the
    // canvas object, skipped because LayoutRect already gives its rectangle.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        if (const auto* rt = (*it)->GetComponent<RectTransform>()) layout = rt->RectIn(layout);
    }
    // Layout is done in canvas units and scaled once at the end.
    return {layout.x * scale, layout.y * scale, layout.width * scale, layout.height * scale};
}

}  // namespace platform
