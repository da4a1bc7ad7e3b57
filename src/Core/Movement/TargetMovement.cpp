#include "Core/Movement/TargetMovement.h"

namespace Core::Movement {

namespace math = platform::math;

void TargetMovement::UpdatePosition() {
    platform::Transform* target = _target.get();
    if (!target) return;
    const platform::Vector3 toTarget = target->position() - transform().position();
    // The largest float squared is infinity, so the default distance always homes in.
    const double reach = static_cast<double>(_activateDistance) * _activateDistance;
    if (static_cast<double>(math::SqrMagnitude(toTarget)) > reach) return;
    direction = math::Normalize(toTarget);
    ForwardMovement::UpdatePosition();
}

}  // namespace Core::Movement
