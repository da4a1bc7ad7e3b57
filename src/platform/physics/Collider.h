#pragma once
// Base of the collision shapes on a scene object. A collider takes part in the physics world while it
// is enabled on an active object; a trigger collider reports contacts (OnTriggerEnter) instead of
// being solid. Centre and size are in the object's space, so its world scale applies.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/WorldShape.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

// A collider's shape in its object's space: all that placing it by a matrix takes, so the physics
// world can place a turned collider again without reading the collider itself.
struct LocalShape {
    ShapeKind kind = ShapeKind::Sphere;
    std::uint8_t along = 1;  // capsule: the object's axis it runs along (0 = x, 1 = y, 2 = z)
    Vector3 center{0.0f};
    Vector3 size{0.0f};  // box: full size; sphere: x = radius; capsule: x = radius, y = height

    // The shape as placed by a local-to-world matrix.
    WorldShape In(const Matrix4x4& localToWorld) const;
    // CollisionTests::Reach(In(localToWorld)), bit for bit, making only what it needs of the shape.
    Vector3 ReachIn(const Matrix4x4& localToWorld) const;
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) {
        _isTrigger = trigger;
        ShapeChanged();
    }
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& center) {
        _center = center;
        ShapeChanged();
    }

    // The nearest rigid body on this object or a parent, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The world box around the collider as its object is placed now.
    Bounds bounds() const;
    // The point of bounds() nearest to `point` (the point itself when inside).
    Vector3 ClosestPointOnBounds(const Vector3& point) const;

    // The shape as placed by a local-to-world matrix. Its translation only moves the centre, which is
    // CenterIn(matrix, center()): the physics world moves a shape whose object only moved by that alone.
    WorldShape ShapeIn(const Matrix4x4& localToWorld) const { return localShape().In(localToWorld); }
    // The shape in the object's space; it changes only through the setters (which call ShapeChanged).
    virtual LocalShape localShape() const = 0;
    static Vector3 CenterIn(const Matrix4x4& localToWorld, const Vector3& center) {
        return Vector3(localToWorld * Vector4(center, 1.0f));
    }
    WorldShape worldShape() const;
    // Order of creation, for stable query results.
    std::uint64_t creationOrder() const { return _creationOrder; }

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

    template <class V>
    void Fields(V& v) {
        v("_isTrigger", _isTrigger);
        v("_center", _center);
    }

protected:
    Collider();
    // Setters of the shape call this, so that queries see the new shape at once.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool _isTrigger = false;
    Vector3 _center{0.0f};
    std::uint64_t _creationOrder = 0;
    PhysicsWorld* _world = nullptr;  // while registered
    std::uint32_t _worldIndex = 0;
};

}  // namespace platform
