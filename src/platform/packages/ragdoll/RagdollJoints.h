#pragma once
// The joints of a ragdoll as position-based constraints on where its bodies will be at the end of a
// physics step. A joint holds the child muscle's origin on a point of its parent (a ball joint at the
// child's origin) and keeps the child's rotation relative to the parent within its limits: a ball
// joint's cone of swing about the bone's twist axis and its twist about it, or a hinge's single axis and
// its range. Each correction is shared between the two bodies by their inverse mass and inertia.

#include <cstddef>
#include <limits>

#include "platform/core/Math.h"
#include "platform/packages/ragdoll/MuscleCollision.h"

namespace platform {

class Rigidbody;

// One muscle's body during a step: where it starts, where it is predicted to land, and how hard it is
// to move (0 for a body that does not move this step).
struct RagdollBody {
    Rigidbody* body = nullptr;  // null: takes no part in this step
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 predicted{0.0f};
    Quaternion predictedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 fall{0.0f};  // the gravity the step will add to the velocity
    float inverseMass = 0.0f;
    float inverseInertia = 0.0f;  // a body's inertia taken as the same about every axis
    float lowest = 0.0f;          // height of its lowest resting point above the road, when asked
    bool moves() const { return inverseMass > 0.0f; }
};

struct RagdollJoint {
    std::size_t child = 0;
    std::size_t parent = 0;
    Vector3 anchor{0.0f};  // the child's origin in the parent's space
    Quaternion restRelative{1.0f, 0.0f, 0.0f, 0.0f};  // the child's rotation relative to the parent, at rest
    MuscleJoint kind = MuscleJoint::Ball;
    Vector3 axis{0.0f, 1.0f, 0.0f};  // ball: the twist axis; hinge: the hinge axis (child's space)
    float swingLimit = kFree;        // radians
    float twistLimit = kFree;
    float hingeMin = -kFree;
    float hingeMax = kFree;
    // Tangents of the limits (of half the twist and hinge angles), each pulled towards the inside of its
    // limit by far more than an arc tangent's rounding: a turn whose tangent lies within them is within
    // its limits without working its angle out. NaN (a hand-made joint, a limit near a right angle):
    // always work it out.
    double swingInside = kNaN;
    double twistInside = kNaN;
    double hingeMinInside = kNaN;
    double hingeMaxInside = kNaN;

    static constexpr float kFree = math::kPi;
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    // The joint of `child` to `parent` as they are placed now, with the child's authored limits.
    static RagdollJoint Between(std::size_t childIndex, std::size_t parentIndex, const MuscleCollision& child,
                                const Vector3& childPosition, const Quaternion& childRotation,
                                const Vector3& parentPosition, const Quaternion& parentRotation);
};

// A point of a body that rests on the road: the centre of a sphere of `radius` in the body's space
// (a capsule's two ends, a sphere's centre, a box's corners with radius 0).
struct RagdollContact {
    std::size_t body = 0;
    Vector3 local{0.0f};
    float radius = 0.0f;
};

// Keeps the contact's sphere above the ground plane y = 0, and lets friction hold back its sliding:
// at most `friction` times how far it was pushed out.
void SolveGroundContact(const RagdollContact& contact, RagdollBody& body, float friction);

// Moves the two bodies' predicted placements so that the child's origin lies on its anchor.
void SolveJointPoint(const RagdollJoint& joint, RagdollBody& child, RagdollBody& parent);
// Turns the two bodies so that the child's rotation relative to the parent is within the limits.
void SolveJointLimits(const RagdollJoint& joint, RagdollBody& child, RagdollBody& parent);

// The rotation of the child relative to its rest rotation under the parent, in the child's rest space.
Quaternion JointDeviation(const RagdollJoint& joint, const Quaternion& child, const Quaternion& parent);

}  // namespace platform
