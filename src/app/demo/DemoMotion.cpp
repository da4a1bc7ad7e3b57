/*
 * Places its object on a sine around its starting position and turns it about the world's up axis.
 */
#include "app/demo/DemoMotion.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace app {

void DemoMotion::Start() {
    _origin = transform().localPosition();
}

void DemoMotion::Update() {
    using platform::Time;
    const float phase = Time::time() * frequency * 2.0f * platform::math::kPi;
    // Worked out from the origin each frame, so no error builds up; the axis gives direction only.
    transform().SetLocalPosition(_origin + platform::math::Normalize(axis) * (amplitude * std::sin(phase)));
    transform().Rotate(platform::math::kUp, spinDegreesPerSecond * Time::deltaTime(), platform::Space::World);
}

}  // namespace app
