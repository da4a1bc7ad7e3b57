#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/CollisionTests.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

std::uint64_t NextCreationOrder() {
    static std::uint64_t next = 0;
    return ++next;
}

// The world scale of the object along its axis i: the length of the matrix's column i.
float ScaleOf(const Matrix4x4& m, int i) {
    const Vector3 column(m[i]);
    return std::sqrt(column.x * column.x + column.y * column.y + column.z * column.z);
}

// The object's world axis i: the matrix's column i over its length (`scale`). A column of length
// exactly 1 (an unscaled turn, most bones) is its own unit column: dividing by 1 changes no bit.
Vector3 AxisOf(const Matrix4x4& m, int i, float scale) {
    static const Vector3 kBasis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Vector3 column(m[i]);
    if (scale == 1.0f) return column;
    return scale > 0.0f ? column / scale : kBasis[i];
}

// Column lengths and unit columns of the matrix: the world scale and axes of the object.
void Decompose(const Matrix4x4& m, Vector3& scale, Vector3 axes[3]) {
    for (int i = 0; i < 3; ++i) {
        scale[i] = ScaleOf(m, i);
        axes[i] = AxisOf(m, i, scale[i]);
    }
}

// A sphere's world radius and a capsule's, from the world scale (see LocalShape::In).
float SphereRadius(const Vector3& size, const Vector3& scale) {
    return std::fabs(size.x) * std::max({scale.x, scale.y, scale.z});
}
float CapsuleRadius(const Vector3& size, const Vector3& scale, int across1, int across2) {
    return std::fabs(size.x) * std::max(scale[across1], scale[across2]);
}
float CapsuleHalfSegment(const Vector3& size, const Vector3& scale, int along, float radius) {
    return std::max(0.0f, std::fabs(size.y) * scale[along] * 0.5f - radius);
}

}  // namespace

Collider::Collider() : _creationOrder(NextCreationOrder()) {}

Collider::~Collider() {
    if (_world) _world->Remove(*this);
}

void Collider::OnEnable() {
    Rigidbody::CollidersChangedAt(transform());
    Physics::World().Add(*this);
}

void Collider::OnDisable() {
    Rigidbody::CollidersChangedAt(transform());
    if (_world) _world->Remove(*this);
}

void Collider::OnLayerChanged() {
    if (_world) _world->LayerChanged(*this);
}

void Collider::ShapeChanged() {
    if (_world) _world->Invalidate(*this);
}

// What GetComponentInParent<Rigidbody>() finds, told by the class id alone: no class derives from a
// rigid body, so a component is one exactly when its id is the body's. An object whose class bits say
// it holds no body (a component of unknown class sets them all) has none, so its components are not
// read: most objects up a charge's or a bone's parents hold no body.
Rigidbody* Collider::attachedRigidbody() const {
    const std::uint32_t bodyId = ComponentTypeIdOf<Rigidbody>();
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (!object.MayHaveComponentOfClass(bodyId)) continue;
        for (const auto& component : object.components()) {
            const std::uint32_t id = component->componentTypeId();
            if (id == bodyId) return static_cast<Rigidbody*>(component.get());
            if (id == 0) {
                if (auto* body = ComponentCast<Rigidbody>(component.get())) return body;
            }
        }
    }
    return nullptr;
}

WorldShape Collider::worldShape() const {
    return ShapeIn(transform().localToWorldMatrix());
}

Bounds Collider::bounds() const {
    const Aabb box = CollisionTests::Bounds(worldShape());
    return Bounds::FromMinMax(box.min, box.max);
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& point) const {
    return bounds().ClosestPoint(point);
}

// A sphere's world radius is its radius times the largest world scale; a box scales with its object; a
// capsule's height scales along its axis and its radius by the larger scale across it (a height below
// twice the radius leaves a sphere).
WorldShape LocalShape::In(const Matrix4x4& m) const {
    WorldShape shape;
    shape.kind = kind;
    Vector3 scale;
    switch (kind) {
        case ShapeKind::Sphere:
            Decompose(m, scale, shape.axes);
            shape.center = Collider::CenterIn(m, center);
            shape.radius = SphereRadius(size, scale);
            break;
        case ShapeKind::Box:
            Decompose(m, scale, shape.axes);
            shape.center = Collider::CenterIn(m, center);
            shape.halfExtents = glm::abs(size) * scale * 0.5f;
            break;
        case ShapeKind::Capsule: {
            Vector3 axes[3];
            Decompose(m, scale, axes);
            const int across1 = (along + 1) % 3, across2 = (along + 2) % 3;
            shape.axes[0] = axes[along];
            shape.axes[1] = axes[across1];
            shape.axes[2] = axes[across2];
            shape.center = Collider::CenterIn(m, center);
            shape.radius = CapsuleRadius(size, scale, across1, across2);
            shape.halfSegment = CapsuleHalfSegment(size, scale, along, shape.radius);
            break;
        }
    }
    return shape;
}

// The same sums as In and CollisionTests::Reach on the same values, so the same bits: a sphere's reach
// is its radius, which takes the scale alone; a capsule's takes the one axis it runs along; a box's
// takes all three, and so its whole shape.
Vector3 LocalShape::ReachIn(const Matrix4x4& m) const {
    switch (kind) {
        case ShapeKind::Sphere: {
            const Vector3 scale(ScaleOf(m, 0), ScaleOf(m, 1), ScaleOf(m, 2));
            return Vector3(SphereRadius(size, scale));
        }
        case ShapeKind::Capsule: {
            const Vector3 scale(ScaleOf(m, 0), ScaleOf(m, 1), ScaleOf(m, 2));
            const int across1 = (along + 1) % 3, across2 = (along + 2) % 3;
            const float radius = CapsuleRadius(size, scale, across1, across2);
            const float halfSegment = CapsuleHalfSegment(size, scale, along, radius);
            return glm::abs(AxisOf(m, along, scale[along])) * halfSegment + Vector3(radius);
        }
        case ShapeKind::Box:
            break;
    }
    return CollisionTests::Reach(In(m));
}

}  // namespace platform
