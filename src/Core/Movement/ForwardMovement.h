#pragma once
// Moves its object each frame along `direction` at the current speed, optionally bent by gravity, and
// reports when it has gone farther than its range from where it started.

#include "Core/Movement/BaseMovement.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Core::Movement {

class ForwardMovement : public BaseMovement {
public:
    // Bend the direction by gravity each frame.
    bool useGravity = false;
    // Not normalised: the step is direction × speed.
    platform::Vector3 direction{0.0f, 0.0f, -1.0f};
    // Range from the start position; 0 or less: unlimited.
    float maxDistance = 0.0f;

    // Raised every frame in which the object has moved out of range.
    platform::Event<> MaxDistanceReached;

    void StartMovement() override;
    // Back to how a fresh copy of `fresh` starts out, from where it is now: for a pooled object handed
    // out again (its speed, direction and range as authored, moving if authored to start at once).
    void Restart(const ForwardMovement& fresh);
    void SetRange(float range) { maxDistance = range; }

    const platform::Vector3& startPosition() const { return _startPosition; }

    void Update() override;

    template <class V>
    void Fields(V& v) {
        BaseMovement::Fields(v);
        v("_rotateToDirection", _rotateToDirection);
        v("useGravity", useGravity);
        v("direction", direction);
        v("maxDistance", maxDistance);
    }

protected:
    virtual void UpdatePosition();
    virtual void UpdateRotation();

    bool _rotateToDirection = true;
    platform::Vector3 _startPosition{0.0f};

private:
    // What the last turn started from and gave.
    bool _turned = false;
    platform::Vector3 _turnedDirection{0.0f};
    platform::Quaternion _turnedParentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    platform::Quaternion _turnedLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Core::Movement
