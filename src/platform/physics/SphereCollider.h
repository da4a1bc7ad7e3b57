#pragma once
// A sphere. Its world radius is the radius times the largest of the object's world scale axes.

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        ShapeChanged();
    }

    LocalShape localShape() const override;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("_radius", _radius);
    }

private:
    float _radius = 0.5f;
};

}  // namespace platform
