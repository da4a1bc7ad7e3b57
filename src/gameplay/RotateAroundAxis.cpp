/*
 * Scales each turn by frame time, keeping the speed frame-rate independent.
 */
#include "gameplay/RotateAroundAxis.h"

#include "platform/core/Time.h"

void RotateAroundAxis::ManualUpdate() {
    // ManualUpdate is public, so a direct call can come while disabled.
    if (!enabled()) return;
    transform().Rotate(_axis, _rotationSpeed * platform::Time::deltaTime(), _space);
}
