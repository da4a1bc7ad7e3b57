#pragma once
// Swings its object back and forth along an axis and spins it: the demo's moving objects.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace app {

class DemoMotion : public platform::Behaviour {
public:
    platform::Vector3 axis{1.0f, 0.0f, 0.0f};
    float amplitude = 1.0f;
    float frequency = 0.5f;  // swings per second
    float spinDegreesPerSecond = 90.0f;

    void Start() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        v("axis", axis);
        v("amplitude", amplitude);
        v("frequency", frequency);
        v("spinDegreesPerSecond", spinDegreesPerSecond);
    }

private:
    platform::Vector3 _origin{0.0f};
};

}  // namespace app
