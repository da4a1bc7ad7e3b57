#pragma once
// A weapon mount on the hero: follows the hero with a spring-like lag (stiffer while pushed closer than
// its rest offset) and turns its weapon towards the aim point.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

class WeaponAnchor : public platform::Behaviour {
public:
    // Follow factor while the mount is closer to the target than its rest offset.
    float compressStiffness = 0.6f;
    // Follow factor otherwise.
    float reboundStiffness = 0.1f;
    // Aim: keep the mount's own x and z in the look point.
    bool lockRotationY = false;
    // Aim: keep the mount's own height in the look point.
    bool lockRotationX = false;

    // Starts following `target`, at the offset the mount has from it now.
    void SetTarget(platform::GameObject& target);
    // Turns the mount's forward axis towards a world point, world up as its up.
    void Aim(const platform::Vector3& targetPosition);

    platform::GameObject* target() const { return _target.get(); }
    const platform::Vector3& targetOffset() const { return _targetOffset; }

    void Update() override;

    std::string TypeName() const override { return "WeaponAnchor"; }

    template <class V>
    void Fields(V& v) {
        v("compressStiffness", compressStiffness);
        v("reboundStiffness", reboundStiffness);
        v("lockRotationY", lockRotationY);
        v("lockRotationX", lockRotationX);
    }

private:
    platform::ObjRef<platform::GameObject> _target;
    platform::Vector3 _targetOffset{0.0f};
    platform::Vector3 _prevPosition{0.0f};
};
