#pragma once
// A forward movement that homes in on a target once the target is within its activation distance.

#include <limits>

#include "Core/Movement/ForwardMovement.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

namespace Core::Movement {

class TargetMovement : public ForwardMovement {
public:
    void SetTarget(platform::Transform* target) { _target = target; }
    platform::Transform* target() const { return _target.get(); }

    // Farther than this from the target, the object stands still (keeping its direction).
    float ActivateDistance() const { return _activateDistance; }
    void SetActivateDistance(float distance) { _activateDistance = distance; }

protected:
    void UpdatePosition() override;

private:
    platform::ObjRef<platform::Transform> _target;
    float _activateDistance = std::numeric_limits<float>::max();
};

}  // namespace Core::Movement
