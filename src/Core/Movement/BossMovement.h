#pragma once
// A boss's walk: once in play it leaves the road's frame and heads for random points of its zone ahead
// of the hero (coming in faster while beyond the zone's far edge); after the boss's death it runs off.

#include "Core/Movement/ForwardMovement.h"
#include "platform/core/Math.h"

namespace Core::Movement {

class BossMovement : public ForwardMovement {
public:
    void SetSpeed(float newSpeed) override;
    void Leave();

    const platform::Vector3& target() const { return _target; }
    bool leavingScene() const { return _leavingScene; }

    void Start() override;
    void LateUpdate() override;

    std::string TypeName() const override { return "BossMovement"; }

    template <class V>
    void Fields(V& v) {
        ForwardMovement::Fields(v);
        v("_distanceToPlayerMin", _distanceToPlayerMin);
        v("_distanceToPlayerMax", _distanceToPlayerMax);
        v("_movingZoneWidth", _movingZoneWidth);
        v("_incomingSpeed", _incomingSpeed);
        v("_leavingSpeed", _leavingSpeed);
    }

private:
    void PickNewTarget();

    float _distanceToPlayerMin = 0.0f;
    float _distanceToPlayerMax = 0.0f;
    float _movingZoneWidth = 0.0f;
    float _incomingSpeed = 10.0f;
    float _leavingSpeed = 10.0f;
    platform::Vector3 _target{0.0f};
    bool _leavingScene = false;
    float _defaultSpeed = 0.0f;
};

}  // namespace Core::Movement
