#pragma once
// One muscle of an active ragdoll: a rigid body that is pinned to its place in the body's pose and can
// be hit. While pinned, each physics step steers the body back towards its target placement under its
// parent, as firmly as its pin weight says (1: it holds its pose exactly, 0: a free rigid body); a hit
// loosens the pin by its unpin amount and pushes the body, and the pin then grows back. Unpinned
// (SetPinned(false), as a dead body's muscles are) the weight stays at 0 and the body falls freely.
//
// The target is the muscle's bone in an animated pose (`_target`, a transform placed under the
// counterpart of the muscle's parent), or, without one, the rest pose captured at creation.
//
// The muscle's object sits at its joint with the parent muscle (like a bone: the collider hangs off the
// joint). The joint's limits live here, on the child: a ball joint limits how far the bone's twist axis
// may swing away from its rest direction and how far it may twist about it; a hinge joint turns only
// about its hinge axis, between two angles.
//
// A ragdoll's controller (RagdollController) lists its muscles, solves their joints, unpins them all
// when the body goes limp, freezes them where they lie and resurrects them (rest pose, pinned again).

#include <array>
#include <string_view>

#include "platform/assets/EnumNames.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

namespace platform {

class RagdollController;

enum class MuscleJoint { Ball, Hinge };

template <>
struct EnumNames<MuscleJoint> {
    static constexpr std::array<std::string_view, 2> names{"Ball", "Hinge"};
};

class MuscleCollision : public Behaviour {
public:
    // Applies a hit to this muscle: the pin loosens by `unpin` × the unpin scale, and `force` (an
    // impulse, in the direction of the push) acts on the muscle's rigid body at world `position`.
    void Hit(float unpin, const Vector3& force, const Vector3& position);

    // The ragdoll this muscle belongs to, or nullptr for a muscle on its own.
    RagdollController* controller() const { return _controller.get(); }

    // The body this muscle drives: authored, or the rigid body on the muscle's own object.
    Rigidbody* rigidbody() const { return _rigidbody.get(); }

    float pinWeight() const { return _pinWeight; }
    void SetPinWeight(float weight);
    bool pinned() const { return _pinned; }
    // Pinned: the weight grows back by the regain speed. Not pinned: the weight drops to 0 and stays.
    void SetPinned(bool pinned);
    // How firmly a loosened muscle turns back to its target rotation, 0 to 1 (a share of the pin).
    float muscleWeight() const { return _muscleWeight; }

    // The placement under the parent that the pin holds; captured at creation.
    const Vector3& restLocalPosition() const { return _restLocalPosition; }
    const Quaternion& restLocalRotation() const { return _restLocalRotation; }
    // Takes the current local placement as the new rest pose.
    void CaptureRestPose();
    // Puts the muscle back into its rest pose at once, at rest.
    void ReturnToRestPose();

    // The animated bone this muscle follows, or nullptr (it holds its rest pose).
    Transform* target() const { return _target.get(); }
    void SetTarget(Transform* target);
    // Where the pin wants the muscle, under its parent: the target's local placement, or the rest pose.
    const Vector3& TargetLocalPosition() const;
    const Quaternion& TargetLocalRotation() const;

    // The joint to the parent muscle.
    MuscleJoint joint() const { return _joint; }
    const Vector3& twistAxis() const { return _twistAxis; }
    float swingLimit() const { return _swingLimit; }
    float twistLimit() const { return _twistLimit; }
    const Vector3& hingeAxis() const { return _hingeAxis; }
    float hingeMin() const { return _hingeMin; }
    float hingeMax() const { return _hingeMax; }
    void SetBallLimits(const Vector3& twistAxis, float swingDegrees, float twistDegrees);
    void SetHingeLimits(const Vector3& hingeAxis, float minDegrees, float maxDegrees);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    std::string TypeName() const override { return "MuscleCollision"; }

    template <class V>
    void Fields(V& v) {
        v("_rigidbody", _rigidbody);
        v("_target", _target);
        v("_unpinScale", _unpinScale);
        v("_pinRegainSpeed", _pinRegainSpeed);
        v("_pinSharpness", _pinSharpness);
        v("_muscleWeight", _muscleWeight);
        v("_joint", _joint);
        v("_twistAxis", _twistAxis);
        v("_swingLimit", _swingLimit);
        v("_twistLimit", _twistLimit);
        v("_hingeAxis", _hingeAxis);
        v("_hingeMin", _hingeMin);
        v("_hingeMax", _hingeMax);
    }

private:
    friend class RagdollController;
    void Pin(Rigidbody& body, float step);
    // The share of the way back to the target made per step.
    float Hold() const;

    ObjRef<RagdollController> _controller;  // set by the controller

    ObjRef<Rigidbody> _rigidbody;
    ObjRef<Transform> _target;
    float _unpinScale = 0.01f;     // pin weight lost per unit of unpin: a hit of 20 takes 0.2
    float _pinRegainSpeed = 0.5f;  // pin weight won back per second while pinned
    // The share of the way back to the pose made per step is the pin weight to this power: a loosened
    // pin lets a hit swing the muscle visibly, a full one holds it exactly.
    float _pinSharpness = 8.0f;
    float _muscleWeight = 1.0f;
    float _pinWeight = 1.0f;
    bool _pinned = true;
    MuscleJoint _joint = MuscleJoint::Ball;
    Vector3 _twistAxis{0.0f, 1.0f, 0.0f};
    float _swingLimit = 180.0f;  // degrees; 180 leaves the joint free
    float _twistLimit = 180.0f;
    Vector3 _hingeAxis{1.0f, 0.0f, 0.0f};
    float _hingeMin = -180.0f;
    float _hingeMax = 180.0f;
    Vector3 _restLocalPosition{0.0f};
    Quaternion _restLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
