#pragma once
// A ragdoll: the muscles below its object, each joined to its nearest muscle above by a joint at the
// muscle's own origin, with the limits the muscle authors (RagdollJoints.h solves them).
//
// Alive, every muscle holds its pose on its pin: a muscle on a full pin is kinematic and follows its
// animated target each frame (costing next to nothing); a hit loosens one muscle, which then swings as
// a dynamic body on its joint, carrying the muscles below it, until its pin has grown back.
// Freeze() lets the body go limp: the muscles leave their pins and their places in the hierarchy (so
// that each body moves on its own, kept together by the joints), the body falls onto the road, and
// once it lies still (or after the settle time) every muscle freezes where it lies. A hit on a frozen
// muscle brings the body back to falling. Resurrect() puts every muscle back into its pose under its
// own parent, pinned again.
//
// The engine's physics moves the dynamic bodies and keeps them on the ground; each physics step the
// ragdoll first works out where its bodies should land (joints, limits, pins) and sets the velocities
// that take them there. Its buffers are sized once, so a step allocates nothing.

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/packages/ragdoll/MuscleCollision.h"
#include "platform/packages/ragdoll/RagdollJoints.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

namespace platform {

enum class RagdollState { Alive, Dead, Frozen };

const char* ToString(RagdollState state);

class RagdollController : public Behaviour {
public:
    // The muscles below this object, own object first, then depth-first in child order.
    std::vector<MuscleCollision*> muscles() const;
    std::size_t muscleCount() const { return _muscles.size(); }
    RagdollState state() const { return _state; }
    bool IsAlive() const { return _state == RagdollState::Alive; }

    // Goes limp and falls; freezes once it lies still. Nothing when it is not alive.
    void Freeze();
    // Every muscle back into its pose, pinned, at rest; alive again.
    void Resurrect();

    // Seconds a limp body may take to come to rest before it is frozen anyway.
    float settleTime() const { return _settleTime; }

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    std::string TypeName() const override { return "RagdollController"; }

    template <class V>
    void Fields(V& v) {
        v("_settleTime", _settleTime);
        v("_targetRoot", _targetRoot);
        v("_iterations", _iterations);
        v("_friction", _friction);
        v("_limpTurnDamping", _limpTurnDamping);
    }

private:
    friend class MuscleCollision;

    struct Placement {
        ObjRef<Transform> parent;
        int siblingIndex = 0;
    };
    // Per muscle, what following its animated bone needs, kept together so that a frame's follow of a
    // living body reads little more than the two transforms.
    struct Follow {
        Transform* own = nullptr;  // the muscle's transform; nullptr once the muscle is destroyed
        ObjRef<Transform> target;  // the muscle's target
        bool held = false;         // a full pin: kinematic, placed on its target every frame
        bool followed = false;
        Quaternion followedRotation{1.0f, 0.0f, 0.0f, 0.0f};  // the target rotation last followed
        Quaternion followedAs{1.0f, 0.0f, 0.0f, 0.0f};        // and the local rotation that gave
    };

    void FindMuscles();
    void FindTargets();
    void GoLimp();
    // One physics step of the bodies that move: predicted, constrained, turned into velocities.
    void Step(float step);
    void Predict(float step);
    void PinLoosened();
    void FindContacts();
    void SolveJoints();
    void SolveGround();
    bool MovesLittle();
    void ApplyVelocities(float step);
    void RegainPins(float step);
    void Hold(std::size_t index);
    void Loosen(std::size_t index);
    bool LiesStill() const;
    void FreezeWhereItLies();
    void SkipIdleCalls();
    // A hit on one of the muscles (before it acts): a frozen body falls again, a held muscle loosens.
    void OnMuscleHit(MuscleCollision& muscle);
    void OnTargetChanged(const MuscleCollision& muscle);
    void OnMuscleDestroyed(const MuscleCollision& muscle);
    // Takes the target placement now (a held muscle, every frame). A placement the muscle has already
    // taken is not written again: a still part of the pose then marks nothing below it as moved.
    static void FollowTarget(Follow& follow, const Transform& target);

    std::vector<ObjRef<MuscleCollision>> _muscles;
    std::vector<Placement> _placements;  // where each muscle sits in the hierarchy while alive
    std::vector<Follow> _follows;        // per muscle
    std::vector<const Transform*> _followTargets;  // per muscle, reused by each frame's follow
    std::vector<RagdollJoint> _joints;
    std::vector<RagdollBody> _bodies;  // per muscle, reused by every step
    std::vector<float> _inverseInertias;  // per muscle
    std::vector<RagdollContact> _contacts;  // where the muscles rest on the road, found at creation
    RagdollState _state = RagdollState::Alive;
    bool _allHeld = false;  // alive, and every muscle was held at the last step
    ObjRef<Transform> _targetRoot;  // the animated pose: muscles without a target follow its bone of their name
    float _settleTime = 3.0f;
    int _iterations = 4;
    float _friction = 0.8f;
    float _limpTurnDamping = 3.0f;  // per second: a limp body's turning dies down as it settles
    float _limpTime = 0.0f;
    float _stillTime = 0.0f;
};

}  // namespace platform
