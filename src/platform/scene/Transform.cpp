#include "platform/scene/Transform.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

void Transform::MarkDirty() {
    if (_dirty) return;  // a dirty transform's descendants are dirty already
    MarkSubtreeDirty(*_scene);
}

void Transform::MarkSubtreeDirty(Scene& scene) {
    _dirty = true;
    ++_version;
    ++scene._transformChanges;
    if (_watchers && _movedSlot == kNotMoved) {
        _movedSlot = static_cast<std::uint32_t>(scene._moved.size());
        scene._moved.push_back(this);
    }
    for (Transform* child : _children) {
        if (!child->_dirty) child->MarkSubtreeDirty(scene);
    }
}

namespace {

#if defined(__SSE2__)
// The parent's columns times a local column, as the plain sums below do it lane by lane: x, y and z of
// ((c0 * v.x + c1 * v.y) + c2 * v.z), each multiply and add rounded on its own, in the same order, so
// the same bits; the fourth lane is set apart.
struct ParentColumns {
    __m128 c0, c1, c2, c3;
    explicit ParentColumns(const Matrix4x4& p)
        : c0(_mm_loadu_ps(&p[0].x)),
          c1(_mm_loadu_ps(&p[1].x)),
          c2(_mm_loadu_ps(&p[2].x)),
          c3(_mm_loadu_ps(&p[3].x)) {}
    __m128 Times(const Vector3& v) const {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(v.x)), _mm_mul_ps(c1, _mm_set1_ps(v.y))),
                          _mm_mul_ps(c2, _mm_set1_ps(v.z)));
    }
};
// Keeps x, y and z, and makes the fourth lane +0.
inline __m128 WithW0(__m128 v) {
    return _mm_and_ps(v, _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)));
}
// a * b as glm's quaternion product writes it, one lane a component (x, y, z, w as stored): each lane
// is ((t1 + t2) + t3) - t4 over the same four products, with a term that glm subtracts added negated,
// which rounds the same.
inline Quaternion Product(const Quaternion& a, const Quaternion& b) {
    const __m128 p = _mm_loadu_ps(&a.x), q = _mm_loadu_ps(&b.x);
    const __m128 negateW = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, static_cast<int>(0x80000000u)));
    const __m128 t1 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(3, 3, 3, 3)), q);
    const __m128 t2 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 2, 1, 0)),
                                 _mm_shuffle_ps(q, q, _MM_SHUFFLE(0, 3, 3, 3)));
    const __m128 t3 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 0, 2, 1)),
                                 _mm_shuffle_ps(q, q, _MM_SHUFFLE(1, 1, 0, 2)));
    const __m128 t4 = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 1, 0, 2)),
                                 _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 0, 2, 1)));
    const __m128 sum =
        _mm_sub_ps(_mm_add_ps(_mm_add_ps(t1, _mm_xor_ps(t2, negateW)), _mm_xor_ps(t3, negateW)), t4);
    Quaternion r;
    _mm_storeu_ps(&r.x, sum);
    return r;
}
#else
inline Quaternion Product(const Quaternion& a, const Quaternion& b) {
    return a * b;
}
#endif

}  // namespace

void Transform::ComputeWorld() const {
    // The local matrix is translation * rotation * scale, built column by column; under a parent the
    // world matrix is the parent's times it, both affine, so the bottom row stays (0, 0, 0, 1) and
    // only the upper three rows are multiplied out. When neither the local rotation and scale nor the
    // parent's first three columns changed since the last time, those columns and the world rotation
    // are still the same values, and only the position column is made again, by the same sums.
    if (_parent) {
        _parent->UpdateWorld();
        const Matrix4x4& p = _parent->_localToWorld;
        const bool linearStale = _linearStale || _parentLinearVersion != _parent->_linearVersion;
        Vector3 x(0.0f), y(0.0f), z(0.0f);  // the local columns, made when they are needed
        if (linearStale) {
            const glm::mat3 r = glm::mat3_cast(_localRotation);
            x = r[0] * _localScale.x;
            y = r[1] * _localScale.y;
            z = r[2] * _localScale.z;
            _worldRotation = Product(_parent->_worldRotation, _localRotation);
            _parentLinearVersion = _parent->_linearVersion;
            NewLinearVersion();
        }
#if defined(__SSE2__)
        // Where the processor has SSE the sums run four lanes at once (see ParentColumns).
        const ParentColumns columns(p);
        if (linearStale) {
            _mm_storeu_ps(&_localToWorld[0].x, WithW0(columns.Times(x)));
            _mm_storeu_ps(&_localToWorld[1].x, WithW0(columns.Times(y)));
            _mm_storeu_ps(&_localToWorld[2].x, WithW0(columns.Times(z)));
        }
        const __m128 at = WithW0(_mm_add_ps(columns.Times(_localPosition), columns.c3));
        _mm_storeu_ps(&_localToWorld[3].x, _mm_or_ps(at, _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f)));
#else
        const Vector3 p0(p[0]), p1(p[1]), p2(p[2]), p3(p[3]);
        if (linearStale) {
            _localToWorld[0] = Vector4(p0 * x.x + p1 * x.y + p2 * x.z, 0.0f);
            _localToWorld[1] = Vector4(p0 * y.x + p1 * y.y + p2 * y.z, 0.0f);
            _localToWorld[2] = Vector4(p0 * z.x + p1 * z.y + p2 * z.z, 0.0f);
        }
        _localToWorld[3] =
            Vector4(p0 * _localPosition.x + p1 * _localPosition.y + p2 * _localPosition.z + p3, 1.0f);
#endif
    } else {
        if (_linearStale) {
            const glm::mat3 r = glm::mat3_cast(_localRotation);
            _localToWorld[0] = Vector4(r[0] * _localScale.x, 0.0f);
            _localToWorld[1] = Vector4(r[1] * _localScale.y, 0.0f);
            _localToWorld[2] = Vector4(r[2] * _localScale.z, 0.0f);
            _worldRotation = _localRotation;
            NewLinearVersion();
        }
        _localToWorld[3] = Vector4(_localPosition, 1.0f);
    }
    _dirty = false;
}

void Transform::NewLinearVersion() const {
    _linearStale = false;
    if (++_linearVersion == 0) _linearVersion = 1;
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    MarkDirty();
    ReachMoved();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    const Quaternion normalised = math::Normalize(rotation);
    if (std::memcmp(&normalised, &_localRotation, sizeof(Quaternion)) != 0) {
        _localRotation = normalised;
        _linearStale = true;
    }
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (std::memcmp(&scale, &_localScale, sizeof(Vector3)) != 0) {
        _localScale = scale;
        _linearStale = true;
        ReachMoved();
    }
    MarkDirty();
}

void Transform::SetLocalPlacement(const Transform& from) {
    SetLocalPosition(from._localPosition);
    SetLocalRotation(from._localRotation);
    SetLocalScale(from._localScale);
}

Vector3 Transform::localEulerAngles() const {
    return math::EulerAngles(_localRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(math::Euler(degrees));
}

Vector3 Transform::position() const {
    if (!_parent) return _localPosition;
    UpdateWorld();
    return Vector3(_localToWorld[3]);
}

Quaternion Transform::rotation() const {
    if (!_parent) return _localRotation;
    UpdateWorld();
    return _worldRotation;
}

Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(_parent ? math::Inverse(_parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(math::Euler(degrees));
}

Vector3 Transform::forward() const {
    return rotation() * math::kForward;
}
Vector3 Transform::right() const {
    return rotation() * math::kRight;
}
Vector3 Transform::up() const {
    return rotation() * math::kUp;
}
void Transform::SetForward(const Vector3& forward) {
    SetRotation(math::LookRotation(forward, math::kUp));
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(localToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Undo each level's translation, rotation and scale, from the root down.
    const Vector3 local = _parent ? _parent->InverseTransformPoint(point) : point;
    const Vector3 unrotated = math::Inverse(_localRotation) * (local - _localPosition);
    return {_localScale.x != 0.0f ? unrotated.x / _localScale.x : 0.0f,
            _localScale.y != 0.0f ? unrotated.y / _localScale.y : 0.0f,
            _localScale.z != 0.0f ? unrotated.z / _localScale.z : 0.0f};
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return math::Inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
    return Vector3(localToWorldMatrix() * Vector4(vector, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Vector3(worldToLocalMatrix() * Vector4(vector, 0.0f));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * math::AngleAxis(degrees, axis));
    } else {
        SetRotation(math::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = math::AngleAxis(degrees, axis);
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 forward = worldPosition - position();
    if (math::SqrMagnitude(forward) < 1e-12f) return;
    SetRotation(math::LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::RemoveFromParentList() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        gameObject().scene().RemoveRoot(*this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot make an object its own descendant", this);
        return;
    }
    if (parent && &parent->gameObject().scene() != &gameObject().scene()) {
        Log::Error("Cannot parent an object to an object of another scene", this);
        return;
    }
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Transform* const oldParent = _parent;

    const bool reaches = _reachStale || _reach >= 0.0f;
    if (reaches) MarkReachStaleFrom(_parent);
    RemoveFromParentList();
    _parent = parent;
    if (parent) {
        // Play moves objects between a few parents (a body leaving its group and coming back, a pick-up
        // dropped where its enemy stood): a list that must grow grows by at least a handful, so that
        // new peaks seldom cost an allocation.
        std::vector<Transform*>& siblings = parent->_children;
        if (siblings.size() == siblings.capacity()) siblings.reserve(std::max<std::size_t>(8, 2 * siblings.size()));
        siblings.push_back(this);
    } else {
        gameObject().scene().AddRoot(*this);
    }
    if (reaches) MarkReachStaleFrom(parent);
    _dirty = false;  // force the marking below to reach the whole subtree
    _linearStale = true;  // under another parent (the version numbers are the old parent's)
    MarkDirty();

    if (worldPositionStays) {
        SetLocalPosition(parent ? parent->InverseTransformPoint(worldPosition) : worldPosition);
        SetLocalRotation(parent ? math::Inverse(parent->rotation()) * worldRotation : worldRotation);
        const Vector3 parentScale = parent ? parent->lossyScale() : math::kOne;
        SetLocalScale({parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                       parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                       parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f});
    }
    gameObject().scene().SetActiveInHierarchy(gameObject(),
                                              parent ? parent->gameObject().activeInHierarchy() : true);
    TellAncestors(oldParent);
    TellAncestors(_parent);
}

void Transform::TellAncestors(const Transform* from) {
    for (const Transform* t = from; t; t = t->_parent) {
        const auto& components = t->gameObject().components();
        for (std::size_t i = 0; i < components.size(); ++i)
            components[i]->OnDescendantsMoved();
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : gameObject().scene().roots();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    while (!_children.empty())
        _children.back()->SetParent(nullptr, true);
}

}  // namespace platform
