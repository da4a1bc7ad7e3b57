#pragma once
// A directional light shining along its object's +z.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Light : public Behaviour {
public:
    Color color = Color::White();
    float intensity = 1.0f;

    Vector3 direction() const;  // the way the light travels, world space

    std::string TypeName() const override { return "Light"; }

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("intensity", intensity);
    }
};

}  // namespace platform
