#include "platform/packages/ragdoll/RagdollJoints.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kTiny = 1e-6f;

// tan(angle) moved towards the inside of a limit at `angle` (towards smaller tangents for an upper
// limit, larger ones for a lower) by a thousandth of its size and more: an angle with a tangent inside
// it is sure to come out within the limit, rounding and all. NaN for a limit too near a right angle.
double InsideTangent(float angle, bool upper) {
    constexpr float kSteepest = 1.4f;  // radians: tangents up to about 5.8
    if (!(std::fabs(angle) <= kSteepest)) return RagdollJoint::kNaN;
    const double tangent = math::Tan(angle);
    const double margin = 1e-3 * (std::fabs(tangent) + 1.0);
    return upper ? tangent - margin : tangent + margin;
}

Quaternion Turned(const Quaternion& q, const Vector3& axis, float radians) {
    return glm::normalize(math::AngleAxisRadians(radians, axis) * q);
}

// Turns both bodies about a world axis so that the child turns by `radians` relative to the parent.
// False when the turn is too small to make and neither body was touched.
bool TurnApart(RagdollBody& child, RagdollBody& parent, const Vector3& worldAxis, float radians) {
    const float wc = child.inverseInertia, wp = parent.inverseInertia;
    if (wc + wp <= 0.0f || std::fabs(radians) <= kTiny) return false;
    if (wc > 0.0f) child.predictedRotation = Turned(child.predictedRotation, worldAxis, radians * wc / (wc + wp));
    if (wp > 0.0f)
        parent.predictedRotation = Turned(parent.predictedRotation, worldAxis, -radians * wp / (wc + wp));
    return true;
}

// A rotation about a unit axis as its half angle's sine and cosine (the cosine not negative).
struct TurnAbout {
    float sine;
    float cosine;
    // In (-pi, pi].
    float Angle() const { return 2.0f * math::Atan2(sine, cosine); }
    // Sure to be within the half-angle limits whose inside tangents these are (see InsideTangent).
    bool Within(double lowerInside, double upperInside) const {
        return cosine > 0.0f && sine <= cosine * upperInside && sine >= cosine * lowerInside;
    }
};

TurnAbout TurnAboutAxis(const Quaternion& q, const Vector3& axis) {
    return {q.x * axis.x + q.y * axis.y + q.z * axis.z, q.w};
}

// The angle between two unit directions: the axis about which the first turns onto the second, as
// long as the angle's sine, and the angle's cosine.
struct AngleApart {
    Vector3 axis;
    float sine;
    float cosine;
    float Angle() const { return math::Atan2(sine, cosine); }
    // Sure to be no greater than the limit whose inside tangent this is.
    bool Within(double inside) const { return cosine > 0.0f && sine <= cosine * inside; }
    // Too small an angle to have an axis to turn about.
    bool Aligned() const { return sine <= kTiny; }
};

AngleApart AngleBetween(const Vector3& a, const Vector3& b) {
    const Vector3 axis = glm::cross(a, b);
    return {axis, glm::length(axis), glm::dot(a, b)};
}

// Turns the child by `radians` about the axis of `apart` (directions in the joint's rest frame, which
// is `frame` in the world: where the child's own axis now points and where it points at rest), bringing
// the first direction closer to the second. False when neither body was touched.
bool SwingBack(RagdollBody& child, RagdollBody& parent, const Quaternion& frame, const AngleApart& apart,
               float radians) {
    if (apart.Aligned()) return false;
    return TurnApart(child, parent, frame * (apart.axis / apart.sine), radians);
}

// The joint's rest frame under the parent as it is now (the parent's rotation times the child's rest
// rotation relative to it), and the child's rotation relative to that frame, w not negative.
struct Deviation {
    Quaternion frame;
    Quaternion turn;
};

Deviation DeviationOf(const RagdollJoint& joint, const Quaternion& child, const Quaternion& parent) {
    Deviation d{parent * joint.restRelative, {}};
    d.turn = glm::normalize(glm::inverse(d.frame) * child);
    if (d.turn.w < 0.0f) d.turn = -d.turn;
    return d;
}

// Moves the body's point at `arm` (from its origin) by `correction`, shared between moving and turning.
void MovePoint(RagdollBody& body, const Vector3& arm, const Vector3& correction) {
    const float length = glm::length(correction);
    if (length <= kTiny) return;
    const Vector3 n = correction / length;
    const Vector3 rn = glm::cross(arm, n);
    const float w = body.inverseMass + body.inverseInertia * glm::dot(rn, rn);
    if (w <= 0.0f) return;
    const float lambda = length / w;
    body.predicted += n * (lambda * body.inverseMass);
    const Vector3 turn = rn * (lambda * body.inverseInertia);
    Quaternion& q = body.predictedRotation;
    q = glm::normalize(q + 0.5f * Quaternion(0.0f, turn.x, turn.y, turn.z) * q);
}

}  // namespace

void SolveGroundContact(const RagdollContact& contact, RagdollBody& body, float friction) {
    const Vector3 r = body.predictedRotation * contact.local;
    const float depth = contact.radius - (body.predicted.y + r.y);
    if (depth <= 0.0f || !body.moves()) return;
    const Vector3 arm = r - Vector3(0.0f, contact.radius, 0.0f);
    MovePoint(body, arm, {0.0f, depth, 0.0f});
    const Vector3 start = body.position + body.rotation * contact.local;
    const Vector3 now = body.predicted + body.predictedRotation * contact.local;
    const Vector3 slide(now.x - start.x, 0.0f, now.z - start.z);
    const float length = glm::length(slide);
    if (length <= kTiny) return;
    const float held = std::min(length, friction * depth);
    MovePoint(body, body.predictedRotation * contact.local - Vector3(0.0f, contact.radius, 0.0f),
              slide * (-held / length));
}

RagdollJoint RagdollJoint::Between(std::size_t childIndex, std::size_t parentIndex, const MuscleCollision& child,
                                   const Vector3& childPosition, const Quaternion& childRotation,
                                   const Vector3& parentPosition, const Quaternion& parentRotation) {
    RagdollJoint joint;
    joint.child = childIndex;
    joint.parent = parentIndex;
    const Quaternion toParent = glm::inverse(parentRotation);
    joint.anchor = toParent * (childPosition - parentPosition);
    joint.restRelative = glm::normalize(toParent * childRotation);
    joint.kind = child.joint();
    const Vector3 axis = math::Normalize(joint.kind == MuscleJoint::Hinge ? child.hingeAxis() : child.twistAxis());
    joint.axis = axis == math::kZero ? math::kUp : axis;
    joint.swingLimit = math::Clamp(child.swingLimit(), 0.0f, 180.0f) * math::kDeg2Rad;
    joint.twistLimit = math::Clamp(child.twistLimit(), 0.0f, 180.0f) * math::kDeg2Rad;
    joint.hingeMin = math::Clamp(std::min(child.hingeMin(), child.hingeMax()), -180.0f, 180.0f) * math::kDeg2Rad;
    joint.hingeMax = math::Clamp(std::max(child.hingeMin(), child.hingeMax()), -180.0f, 180.0f) * math::kDeg2Rad;
    joint.swingInside = InsideTangent(joint.swingLimit, true);
    joint.twistInside = InsideTangent(joint.twistLimit * 0.5f, true);
    joint.hingeMinInside = InsideTangent(joint.hingeMin * 0.5f, false);
    joint.hingeMaxInside = InsideTangent(joint.hingeMax * 0.5f, true);
    return joint;
}

Quaternion JointDeviation(const RagdollJoint& joint, const Quaternion& child, const Quaternion& parent) {
    return DeviationOf(joint, child, parent).turn;
}

void SolveJointPoint(const RagdollJoint& joint, RagdollBody& child, RagdollBody& parent) {
    const Vector3 r = parent.predictedRotation * joint.anchor;
    const Vector3 error = child.predicted - (parent.predicted + r);
    const float length = glm::length(error);
    if (length <= kTiny) return;
    const Vector3 n = error / length;
    const Vector3 rn = glm::cross(r, n);
    const float wc = child.inverseMass;
    const float wp = parent.inverseMass + parent.inverseInertia * glm::dot(rn, rn);
    if (wc + wp <= 0.0f) return;
    const float lambda = length / (wc + wp);
    child.predicted -= n * (lambda * wc);
    if (parent.inverseMass <= 0.0f) return;
    parent.predicted += n * (lambda * parent.inverseMass);
    const Vector3 turn = rn * (lambda * parent.inverseInertia);
    Quaternion& q = parent.predictedRotation;
    q = glm::normalize(q + 0.5f * Quaternion(0.0f, turn.x, turn.y, turn.z) * q);
}

// A deviation is worked out again only after a correction has turned one of the bodies: an untouched
// pair would give the same one. An angle sure to be within its limits needs no correction, and is not
// worked out.
void SolveJointLimits(const RagdollJoint& joint, RagdollBody& child, RagdollBody& parent) {
    const Vector3& a = joint.axis;
    if (joint.kind == MuscleJoint::Hinge) {
        // Only the hinge axis may turn: take away any other turn, then keep the angle in its range.
        Deviation d = DeviationOf(joint, child.predictedRotation, parent.predictedRotation);
        const Vector3 turnedAxis = d.turn * a;
        const AngleApart off = AngleBetween(turnedAxis, a);
        if (!off.Aligned() && SwingBack(child, parent, d.frame, off, off.Angle()))
            d = DeviationOf(joint, child.predictedRotation, parent.predictedRotation);
        const TurnAbout hinge = TurnAboutAxis(d.turn, a);
        if (hinge.Within(joint.hingeMinInside, joint.hingeMaxInside)) return;
        const float angle = hinge.Angle();
        const float allowed = math::Clamp(angle, joint.hingeMin, joint.hingeMax);
        TurnApart(child, parent, child.predictedRotation * a, allowed - angle);
        return;
    }
    Deviation d;
    bool known = false;
    if (joint.swingLimit < RagdollJoint::kFree) {
        d = DeviationOf(joint, child.predictedRotation, parent.predictedRotation);
        known = true;
        const Vector3 turnedAxis = d.turn * a;
        const AngleApart apart = AngleBetween(turnedAxis, a);
        if (!apart.Within(joint.swingInside)) {
            const float swing = apart.Angle();
            if (swing > joint.swingLimit &&
                SwingBack(child, parent, d.frame, apart, swing - joint.swingLimit))
                known = false;
        }
    }
    if (joint.twistLimit < RagdollJoint::kFree) {
        if (!known) d = DeviationOf(joint, child.predictedRotation, parent.predictedRotation);
        const TurnAbout twist = TurnAboutAxis(d.turn, a);
        if (twist.Within(-joint.twistInside, joint.twistInside)) return;
        const float angle = twist.Angle();
        const float allowed = math::Clamp(angle, -joint.twistLimit, joint.twistLimit);
        TurnApart(child, parent, child.predictedRotation * a, allowed - angle);
    }
}

}  // namespace platform
