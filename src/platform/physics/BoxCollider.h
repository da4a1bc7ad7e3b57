#pragma once
// A box aligned with its object's axes, so it turns and scales with the object.

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& size) {
        _size = size;
        ShapeChanged();
    }

    LocalShape localShape() const override;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("_size", _size);
    }

private:
    Vector3 _size{1.0f};
};

}  // namespace platform
