#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent, with the
// world placement derived from the chain of parents.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

enum class Space { World, Self };

class Transform final : public Component {
public:
    // Local placement, relative to the parent.
    const Vector3& localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const { return _localRotation; }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    // The local position, rotation and scale of `from`, set in that order (a copy placed as its original).
    void SetLocalPlacement(const Transform& from);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World placement.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& forward);

    const Matrix4x4& localToWorldMatrix() const {
        UpdateWorld();
        return _localToWorld;
    }
    Matrix4x4 worldToLocalMatrix() const;
    // Changes whenever the world placement changes (this transform or one above it moved, turned,
    // scaled or was re-parented), and only then: whoever keeps something derived from the world matrix
    // (a renderer's bounds) compares it to know when to work it out again.
    std::uint32_t worldVersion() const {
        UpdateWorld();
        return _version;
    }
    // Changes whenever the world matrix's rotation and scale part (its first three columns) may have
    // changed, and whenever this one or one above it goes to another parent; stays while only the
    // position moved (this one's, or a parent's). Never 0.
    std::uint32_t linearVersion() const {
        UpdateWorld();
        return _linearVersion;
    }

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = math::kUp);
    void LookAt(const Transform& target, const Vector3& worldUp = math::kUp);

    // Hierarchy
    Transform* parent() const { return _parent; }
    // worldPositionStays: keep the world placement (the local one changes), or keep the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Room for `count` children, so that parenting up to that many here allocates nothing.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    // Room for `more` children on top of what was promised before: holders that several lenders park
    // children under (pools sharing one) get room for all of theirs out and back at once.
    void PromiseChildren(std::size_t more) {
        _promisedChildren += more;
        _children.reserve(std::max(_promisedChildren, _children.size() + more));
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child by name, or a path of names separated by '/'; nullptr when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

    std::string TypeName() const override { return "Transform"; }

private:
    friend class GameObject;
    friend class Scene;
    friend class VisibilitySystem;
    void MarkDirty();
    // This subtree moved or was scaled under its parent: the parent's reach is worked out again when
    // this one no longer fits in it (a stale one's parent is stale already). It never shrinks here.
    void ReachMoved() {
        if (_reachStale || _reach < 0.0f || !_parent || _parent->_reachStale) return;
        if (!(ReachInParent() <= _parent->_reach)) MarkReachStaleFrom(_parent);
    }
    // How far this subtree's meshes reach from the parent's origin, in the parent's units: its own
    // distance from there, and its reach times its largest scale further. Without bound when that is not
    // a number (a holder of many squashed flat, a placement gone bad).
    float ReachInParent() const {
        const float largest = std::max({std::fabs(_localScale.x), std::fabs(_localScale.y), std::fabs(_localScale.z)});
        const float reach = glm::length(_localPosition) + largest * _reach;
        return std::isnan(reach) ? std::numeric_limits<float>::infinity() : reach;
    }
    static void MarkReachStaleFrom(Transform* t) {
        for (; t && !t->_reachStale; t = t->_parent)
            t->_reachStale = true;
    }
    void MarkSubtreeDirty(Scene& scene);
    void UpdateWorld() const {
        if (_dirty) ComputeWorld();
    }
    void ComputeWorld() const;
    void NewLinearVersion() const;
    void RemoveFromParentList();
    static void TellAncestors(const Transform* from);

    // What a move and a read of the world placement touch come first, side by side.
    mutable bool _dirty = true;  // a dirty transform's descendants are all dirty too
    // The local rotation or scale changed, or the parent did, since the world matrix was made: its
    // first three columns are made again, not only the position.
    mutable bool _linearStale = true;
    // The reach below needs working out again: something in the subtree moved or grew past it, was
    // re-parented under it, or a renderer in it joined. A stale transform's ancestors are stale too, up
    // to one that holds so many children it keeps no bound (see VisibilitySystem).
    mutable bool _reachStale = false;
    // Watched transforms (a collider is placed by them) join the scene's list of moved ones.
    std::uint16_t _watchers = 0;
    std::uint32_t _version = 1;
    std::uint32_t _movedSlot = kNotMoved;
    mutable std::uint32_t _linearVersion = 0;
    // The parent's linear version the first three columns were made from.
    mutable std::uint32_t _parentLinearVersion = 0;
    Scene* _scene = nullptr;  // the object's, which never changes
    Transform* _parent = nullptr;
    // For the visibility check, which decides a whole subtree with one test when it can; beside the
    // parent and the local placement, which the check reads with them. The check that last judged this
    // subtree times four, plus its verdict (0: never judged).
    mutable std::uint64_t _viewStamp = 0;
    Vector3 _localPosition{0.0f};
    Vector3 _localScale{1.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The bound on the world matrix's stretch that check worked out: the product of the largest local
    // scales up the chain.
    mutable float _viewScale = 1.0f;
    // A radius around this transform's world origin, in its own units (world lengths are at most this
    // many times _viewScale), that holds the bounding sphere of every mesh renderer in the subtree
    // whatever the rotations below; negative while it holds none. It follows local positions and scales
    // only, so an animation that turns the bones keeps it.
    mutable float _reach = -1.0f;
    mutable Matrix4x4 _localToWorld{1.0f};
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _ownReach = -1.0f;  // the reach (below) of the renderers on this object itself
    std::vector<Transform*> _children;
    std::size_t _promisedChildren = 0;  // PromiseChildren's sum
    static constexpr std::uint32_t kNotMoved = 0xFFFFFFFFu;
};

}  // namespace platform
