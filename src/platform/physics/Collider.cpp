#include "platform/physics/Collider.h"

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

}  // namespace

Collider::Collider() : _creationOrder(NextCreationOrder()) {}

Collider::~Collider() {
    if (_world) _world->Remove(*this);
}

void Collider::OnEnable() {
    Physics::World().Add(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

void Collider::ShapeChanged() {
    if (_world) _world->Invalidate(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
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

void Collider::Decompose(const Matrix4x4& m, Vector3& scale, Vector3 axes[3]) {
    static const Vector3 kBasis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const Vector3 column(m[i]);
        const float length = std::sqrt(column.x * column.x + column.y * column.y + column.z * column.z);
        scale[i] = length;
        axes[i] = length > 0.0f ? column / length : kBasis[i];
    }
}

}  // namespace platform
