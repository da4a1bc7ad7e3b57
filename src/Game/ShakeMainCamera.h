#pragma once
// Shakes the main camera whenever its object is switched on (explosions, the boss's death), including
// each time a pooled effect is reused.

#include "platform/scene/Behaviour.h"

namespace Game {

class ShakeMainCamera : public platform::Behaviour {
public:
    float duration = 0.5f;
    float amplitude = 10.0f;

    void OnEnable() override;

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("amplitude", amplitude);
    }
};

}  // namespace Game
