#pragma once
// A decoration that sways back and forth around its starting place (flags, hanging signs, buoys). The
// offset follows absolute game time, so all sways of one speed move in phase. It is switched off while no
// camera sees its object, from its creation until the first sighting too, so unseen decorations cost
// nothing per frame; Update drives ManualUpdate once a frame while it is on.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

class PeriodicMove : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override { ManualUpdate(); }
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

    // One step of the sway: start + offset × cos(game time × speed).
    void ManualUpdate();

    template <class V>
    void Fields(V& v) {
        v("_wiggleSpeed", _wiggleSpeed);
        v("_maxWiggleOffset", _maxWiggleOffset);
    }

private:
    float _wiggleSpeed = 1.0f;  // radians per second
    platform::Vector3 _maxWiggleOffset{0.0f, 0.5f, 0.0f};
    platform::Vector3 _startLocalPos{0.0f};
};
