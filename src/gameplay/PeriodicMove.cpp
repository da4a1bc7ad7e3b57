/*
 * Sways an object around the local position it had in Awake.
 */
#include "gameplay/PeriodicMove.h"

#include "platform/core/PortableMath.h"

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

void PeriodicMove::Awake() {
    _startLocalPos = transform().localPosition();
    SetEnabled(false);  // until a camera sees it
}

void PeriodicMove::ManualUpdate() {
    // ManualUpdate is public, so a direct call must respect the switched-off state too.
    if (!enabled()) return;
    const float c = platform::math::Cos(platform::Time::time() * _wiggleSpeed);
    transform().SetLocalPosition(_startLocalPos + _maxWiggleOffset * c);
}
