#pragma once
// A capsule along one of its object's axes (direction 0 = x, 1 = y, 2 = z). The world height is the
// height times the scale along that axis, the world radius the radius times the larger scale of the
// other two; a height below twice the radius leaves a sphere.

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }
    float height() const { return _height; }
    void SetHeight(float height) {
        _height = height;
        ShapeChanged();
    }
    int direction() const { return _direction; }
    void SetDirection(int direction) {
        _direction = direction;
        ShapeChanged();
    }

    LocalShape localShape() const override;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("_radius", _radius);
        v("_height", _height);
        v("_direction", _direction);
    }

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace platform
