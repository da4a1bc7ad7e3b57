#pragma once
// Walks the live UI in drawing order: canvases by sortingOrder (then scene order), each canvas's
// objects depth-first in child order, so later elements draw over earlier ones. Each visited object
// comes with its rectangle in screen pixels (origin bottom-left). Inactive objects and their children
// are skipped; an object without a RectTransform takes its parent's rectangle.

#include <algorithm>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class UiTree {
public:
    // The canvases that start a UI tree (not nested in another canvas), in drawing order.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

    // visit(GameObject&, const Rect& pixels)
    template <class F>
    static void Walk(const Scene& scene, Vector2 screenSize, F&& visit) {
        for (Canvas* canvas : RootCanvases(scene)) {
            const float scale = canvas->ScaleFactor(screenSize);
            WalkObject(canvas->gameObject(), canvas->LayoutRect(screenSize), scale, visit, true);
        }
    }

    // The rectangle of one object in screen pixels, or an empty one when it is not under a canvas.
    static Rect ScreenRect(const GameObject& object, Vector2 screenSize);

private:
    template <class F>
    static void WalkObject(GameObject& object, const Rect& parentLayout, float scale, F& visit,
                           bool isCanvas) {
        if (!object.activeInHierarchy()) return;
        Rect layout = parentLayout;
        if (!isCanvas) {
            if (const auto* rt = object.GetComponent<RectTransform>()) layout = rt->RectIn(parentLayout);
        }
        const Rect pixels{layout.x * scale, layout.y * scale, layout.width * scale, layout.height * scale};
        visit(object, pixels);
        for (Transform* child : object.transform().children()) {
            WalkObject(child->gameObject(), layout, scale, visit, false);
        }
    }
};

}  // namespace platform
