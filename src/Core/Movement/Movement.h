#pragma once
// Moves its object at a constant velocity, always; there is no start or stop.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace Core::Movement {

class Movement : public platform::Behaviour {
public:
    // Units per second, world space.
    platform::Vector3 movementVector{0.0f};

    void Update() override;

    template <class V>
    void Fields(V& v) {
        v("movementVector", movementVector);
    }
};

}  // namespace Core::Movement
