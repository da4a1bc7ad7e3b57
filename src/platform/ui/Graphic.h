#pragma once
// Something a canvas draws: a colour (with alpha) and whether it catches pointer presses.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }
};

}  // namespace platform
