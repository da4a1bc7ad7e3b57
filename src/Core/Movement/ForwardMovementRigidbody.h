#pragma once
// Drives a rigid body in a straight line: each physics step, while moving, its velocity is set to
// Direction × speed.

#include "Core/Movement/BaseMovement.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ObjRef.h"

namespace Core::Movement {

class ForwardMovementRigidbody : public BaseMovement {
public:
    void StopMovement() override;

    const platform::Vector3& Direction() const { return _direction; }
    void SetDirection(const platform::Vector3& direction) { _direction = direction; }

    void FixedUpdate() override;

    template <class V>
    void Fields(V& v) {
        BaseMovement::Fields(v);
        v("_rotateToDirection", _rotateToDirection);
        v("_rigidbody", _rigidbody);
    }

protected:
    virtual void UpdatePosition();
    virtual void UpdateRotation();

    bool _rotateToDirection = false;
    platform::ObjRef<platform::Rigidbody> _rigidbody;
    platform::Vector3 _direction{0.0f};
};

}  // namespace Core::Movement
