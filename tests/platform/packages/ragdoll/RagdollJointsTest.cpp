/*
 * Solves the joint limits of a child and a parent body twice for each of several thousand turns,
 * once with the joint as built and once with a copy whose shortcut bounds are NaN, and demands
 * identical bits from both. One muscle component is given new limits for each case, and the joint
 * is built from it afterwards. The solver changes the bodies in place, so both runs start from
 * equal copies.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/packages/ragdoll/RagdollJoints.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Compares memory instead of values, so 0 and -0 count as different, and a NaN equals another NaN
// with the same bits.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}

struct LimitCase {
    const char* name;
    MuscleJoint kind;
    float first;   // ball: swing limit; hinge: lowest angle (degrees)
    float second;  // ball: twist limit; hinge: highest angle
};

// A joint skips the angles of turns it can tell are well within its limits: every turn, near its limits
// or beyond them, must come out exactly as when every angle is worked out.
TEST(RagdollJoints, LimitsCorrectEveryTurnExactlyAsWorkingOutEachAngleWould) {
    const LimitCase cases[] = {
        {"ball 30/20", MuscleJoint::Ball, 30.0f, 20.0f},
        {"ball 60/170", MuscleJoint::Ball, 60.0f, 170.0f},
        {"ball 85/45", MuscleJoint::Ball, 85.0f, 45.0f},
        {"ball 0/0", MuscleJoint::Ball, 0.0f, 0.0f},
        {"hinge 0..140", MuscleJoint::Hinge, 0.0f, 140.0f},
        {"hinge -90..0", MuscleJoint::Hinge, -90.0f, 0.0f},
        {"hinge -30..30", MuscleJoint::Hinge, -30.0f, 30.0f},
        {"hinge 10..20", MuscleJoint::Hinge, 10.0f, 20.0f},
    };
    const Vector3 axis = math::Normalize({0.2f, 1.0f, 0.1f});
    const Vector3 across = math::Normalize(glm::cross(axis, Vector3(1.0f, 0.0f, 0.0f)));
    // For a ball joint these are a pure twist about the axis, a pure swing across it, and two
    // mixtures of both.
    const Vector3 directions[] = {axis, across, math::Normalize(axis + across),
                                  math::Normalize(axis - 2.0f * across)};
    const Quaternion parents[] = {math::kIdentity,
                                  math::AngleAxis(35.0f, math::Normalize({1.0f, 2.0f, 0.5f}))};
    Engine engine;
    MuscleCollision& muscle = engine.scene().CreateObject("Muscle").AddComponent<MuscleCollision>();
    for (const LimitCase& c : cases) {
        if (c.kind == MuscleJoint::Ball)
            muscle.SetBallLimits(axis, c.first, c.second);
        else
            muscle.SetHingeLimits(axis, c.first, c.second);
        const RagdollJoint joint =
            RagdollJoint::Between(0, 1, muscle, {}, math::kIdentity, {}, math::kIdentity);
        RagdollJoint worked = joint;
        // Any ordered comparison with NaN is false, so no turn can pass as being inside these
        // bounds and each angle gets worked out.
        worked.swingInside = worked.twistInside = worked.hingeMinInside = worked.hingeMaxInside =
            RagdollJoint::kNaN;
        // Angles across the whole range, and a hair either side of each limit.
        std::vector<float> angles;
        // Half a degree is exact in binary, so the sum does not drift and the sweep hits 0 and
        // both ends: 801 angles.
        for (float degrees = -200.0f; degrees <= 200.0f; degrees += 0.5f)
            angles.push_back(degrees * math::kDeg2Rad);
        // For "ball 30/20" this adds turns around 30, 20, 60, 40, -30 and -20 degrees; the offsets
        // are in radians, the largest about 0.06 degrees.
        for (float limit : {c.first, c.second, 2.0f * c.first, 2.0f * c.second, -c.first, -c.second}) {
            for (float off : {-1e-3f, -1e-4f, -1e-5f, 0.0f, 1e-5f, 1e-4f, 1e-3f})
                angles.push_back(limit * math::kDeg2Rad + off);
        }
        int untouched = 0, corrected = 0;
        for (const Quaternion& parentRotation : parents) {
            for (const Vector3& direction : directions) {
                for (float angle : angles) {
                    RagdollBody child, parent;
                    child.inverseMass = parent.inverseMass = 1.0f;
                    child.inverseInertia = 2.0f;
                    parent.inverseInertia = 0.5f;
                    // Turning about the parent's image of the direction and then applying the
                    // parent's rotation equals parentRotation * AngleAxis(angle, direction), so
                    // the turn relative to the parent is the same for both parents.
                    child.predictedRotation =
                        math::AngleAxisRadians(angle, parentRotation * direction) * parentRotation;
                    parent.predictedRotation = parentRotation;
                    RagdollBody childWorked = child, parentWorked = parent;
                    SolveJointLimits(joint, child, parent);
                    SolveJointLimits(worked, childWorked, parentWorked);
                    ASSERT_TRUE(SameBits(child.predictedRotation, childWorked.predictedRotation) &&
                                SameBits(parent.predictedRotation, parentWorked.predictedRotation))
                        << c.name << ": turned by " << angle * math::kRad2Deg << " degrees";
                    // The parent started at exactly parentRotation, so one changed bit means a
                    // correction. This needs the parent's inverse inertia above zero, since a body
                    // that cannot turn would show none.
                    const bool moved = !SameBits(parentWorked.predictedRotation, parentRotation);
                    ++(moved ? corrected : untouched);
                }
            }
        }
        EXPECT_GT(untouched, 0) << c.name << ": some turns are within the limits";
        EXPECT_GT(corrected, 0) << c.name << ": some turns go beyond them";
    }
}

}  // namespace
}  // namespace platform
