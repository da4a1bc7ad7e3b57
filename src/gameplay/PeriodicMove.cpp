#include "gameplay/PeriodicMove.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

void PeriodicMove::Awake() {
    _startLocalPos = transform().localPosition();
    SetEnabled(false);  // until a camera sees it
}

void PeriodicMove::ManualUpdate() {
    if (!enabled()) return;
    const float c = std::cos(platform::Time::time() * _wiggleSpeed);
    transform().SetLocalPosition(_startLocalPos + _maxWiggleOffset * c);
}
