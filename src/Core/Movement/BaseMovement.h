#pragma once
// What every movement component shares: a speed, a moving/stopped state and a trail that is wiped
// whenever movement starts or stops.

#include "platform/render/TrailRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace Core::Movement {

class BaseMovement : public platform::Behaviour {
public:
    virtual void StartMovement();
    virtual void StopMovement();
    virtual void SetSpeed(float newSpeed) { _speed = newSpeed; }

    float speed() const { return _speed; }
    bool isMoving() const { return _isMoving; }

    // Starts moving at once when authored to.
    void Awake() override;

    template <class V>
    void Fields(V& v) {
        v("_trail", _trail);
        v("_speed", _speed);
        v("_autoStart", _autoStart);
    }

protected:
    BaseMovement() = default;
    void ClearTrail();

    platform::ObjRef<platform::TrailRenderer> _trail;
    float _speed = 0.0f;
    bool _autoStart = false;
    bool _isMoving = false;
};

}  // namespace Core::Movement
