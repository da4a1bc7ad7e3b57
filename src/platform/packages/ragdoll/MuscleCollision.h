#pragma once
// One muscle of an active ragdoll: a rigid body that is pinned to its place in the body's pose and can
// be hit. While pinned, each physics step steers the body back towards its rest placement under its
// parent, as firmly as its pin weight says (1: it holds its pose exactly, 0: a free rigid body); a hit
// loosens the pin by its unpin amount and pushes the body, and the pin then grows back. Unpinned
// (SetPinned(false), as a dead body's muscles are) the weight stays at 0 and the body falls freely.
//
// A ragdoll's controller (RagdollController) lists its muscles, unpins them all when the body goes
// limp, freezes them where they lie and resurrects them (rest pose, pinned again).

#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace platform {

class RagdollController;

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

    // The placement under the parent that the pin holds; captured at creation.
    const Vector3& restLocalPosition() const { return _restLocalPosition; }
    const Quaternion& restLocalRotation() const { return _restLocalRotation; }
    // Takes the current local placement as the new rest pose.
    void CaptureRestPose();
    // Puts the muscle back into its rest pose at once, at rest.
    void ReturnToRestPose();

    void Awake() override;
    void FixedUpdate() override;

    std::string TypeName() const override { return "MuscleCollision"; }

    template <class V>
    void Fields(V& v) {
        v("_rigidbody", _rigidbody);
        v("_unpinScale", _unpinScale);
        v("_pinRegainSpeed", _pinRegainSpeed);
        v("_pinSharpness", _pinSharpness);
    }

private:
    friend class RagdollController;
    void Pin(Rigidbody& body, float step);

    ObjRef<RagdollController> _controller;  // set by the controller

    ObjRef<Rigidbody> _rigidbody;
    float _unpinScale = 0.01f;     // pin weight lost per unit of unpin: a hit of 20 takes 0.2
    float _pinRegainSpeed = 0.5f;  // pin weight won back per second while pinned
    // The share of the way back to the pose made per step is the pin weight to this power: a loosened
    // pin lets a hit swing the muscle visibly, a full one holds it exactly.
    float _pinSharpness = 8.0f;
    float _pinWeight = 1.0f;
    bool _pinned = true;
    Vector3 _restLocalPosition{0.0f};
    Quaternion _restLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
