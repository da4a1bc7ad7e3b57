#pragma once
// A decoration that spins about an axis (fans, windmill sails, turning signs). It is switched off while no
// camera sees its object, from its creation until the first sighting too, so unseen decorations cost
// nothing per frame; Update drives ManualUpdate once a frame while it is on.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

class RotateAroundAxis : public platform::Behaviour {
public:
    void Awake() override { SetEnabled(false); }  // until a camera sees it
    void Update() override { ManualUpdate(); }
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

    // One step of the spin: speed × frame time degrees about the axis.
    void ManualUpdate();

    template <class V>
    void Fields(V& v) {
        v("_rotationSpeed", _rotationSpeed);
        v("_axis", _axis);
        v("_space", _space);
    }

private:
    float _rotationSpeed = 10.0f;  // degrees per second
    platform::Vector3 _axis{0.0f, 1.0f, 0.0f};
    platform::Space _space = platform::Space::World;  // 0: world axes, 1: the object's own
};
