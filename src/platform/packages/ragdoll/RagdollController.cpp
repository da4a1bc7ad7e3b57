#include "platform/packages/ragdoll/RagdollController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WorldShape.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Equal to the bit, signed zeros included.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

constexpr float kVelocityChangeToApply = 1e-3f;  // smaller corrections are left out, so bodies can sleep
// A limp body this slow for this long lies still.
constexpr float kRestSpeed = 0.1f;     // m/s
constexpr float kRestTurnRate = 0.6f;  // rad/s
constexpr float kRestTime = 0.3f;      // s
constexpr float kRestHeight = 0.05f;   // m: a part no higher above the road rests on it

// A solid sphere as large as the muscle's colliders around its origin (at least 10 cm).
float InverseInertia(const MuscleCollision& muscle, const Rigidbody& body) {
    const Vector3 origin = muscle.transform().position();
    float radius = 0.1f;
    for (const Collider* collider : muscle.gameObject().GetComponents<Collider>()) {
        const Bounds box = collider->bounds();
        const Vector3 far = glm::max(glm::abs(box.min() - origin), glm::abs(box.max() - origin));
        radius = std::max(radius, glm::length(far));
    }
    return 1.0f / (0.4f * body.mass() * radius * radius);
}

// The turn that takes `from` to `to` as a rotation rate over `step` seconds.
Vector3 TurnRate(const Quaternion& from, const Quaternion& to, float step) {
    Quaternion turn = glm::normalize(to * glm::inverse(from));
    if (turn.w < 0.0f) turn = -turn;
    const float half = math::Acos(std::min(turn.w, 1.0f));
    const float sine = math::Sin(half);
    if (sine <= 1e-7f) return math::kZero;
    return Vector3(turn.x, turn.y, turn.z) * (2.0f * half / (sine * step));
}

}  // namespace

const char* ToString(RagdollState state) {
    switch (state) {
        case RagdollState::Alive:
            return "Alive";
        case RagdollState::Dead:
            return "Dead";
        case RagdollState::Frozen:
            return "Frozen";
    }
    return "?";
}

void RagdollController::Awake() {
    FindMuscles();
    FindTargets();
    FindContacts();
    // Worked out now, so that the steps of a body going limp allocate nothing.
    _inverseInertias.assign(_muscles.size(), 0.0f);
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        const MuscleCollision* muscle = _muscles[i].get();
        const Rigidbody* body = muscle ? muscle->GetComponent<Rigidbody>() : nullptr;
        if (body) _inverseInertias[i] = InverseInertia(*muscle, *body);
    }
}

void RagdollController::FindMuscles() {
    const std::vector<MuscleCollision*> found = GetComponentsInChildren<MuscleCollision>(true);
    for (MuscleCollision* muscle : found) {
        muscle->_controller = this;
        // Its steps are the ragdoll's: the engine need not call it each step only for it to return.
        muscle->SetSkippedCalls(kCallbackFixedUpdate);
        _muscles.emplace_back(muscle);
        Transform& own = muscle->transform();
        _placements.push_back({own.parent(), own.GetSiblingIndex()});
        Follow& follow = _follows.emplace_back();
        follow.own = &own;
        follow.target = muscle->_target;
    }
    // Going limp puts every muscle side by side under the ragdoll: room for them now.
    transform().ReserveChildren(static_cast<std::size_t>(transform().childCount()) + found.size());
    _bodies.resize(found.size());
    _followTargets.assign(found.size(), nullptr);
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const Transform* up = found[i]->transform().parent(); up && up != transform().parent();
             up = up->parent()) {
            const auto* above = up->gameObject().GetComponent<MuscleCollision>();
            if (!above) continue;
            const auto at = std::find(found.begin(), found.end(), above);
            if (at == found.end()) break;
            const Transform& child = found[i]->transform();
            const Transform& parent = above->transform();
            _joints.push_back(RagdollJoint::Between(i, static_cast<std::size_t>(at - found.begin()), *found[i],
                                                    child.position(), child.rotation(), parent.position(),
                                                    parent.rotation()));
            break;
        }
    }
}

// Muscles without a target of their own follow the bone of their name in the animated pose.
void RagdollController::FindTargets() {
    const Transform* pose = _targetRoot.get();
    if (!pose) return;
    for (const auto& ref : _muscles) {
        MuscleCollision* muscle = ref.get();
        if (!muscle || muscle->target()) continue;
        const std::string& name = muscle->gameObject().name();
        std::vector<const Transform*> open{pose};
        while (!open.empty() && !muscle->target()) {
            const Transform* at = open.back();
            open.pop_back();
            if (at->gameObject().name() == name) muscle->SetTarget(const_cast<Transform*>(at));
            for (const Transform* child : at->children())
                open.push_back(child);
        }
    }
}

// A body held on its animation has no step to take, a frozen one neither, and only a living body
// follows its animation: the engine leaves those calls out until a hit or a fall changes that.
void RagdollController::SkipIdleCalls() {
    std::uint32_t skipped = 0;
    if (_state == RagdollState::Frozen || (_state == RagdollState::Alive && _allHeld))
        skipped |= kCallbackFixedUpdate;
    if (_state != RagdollState::Alive) skipped |= kCallbackLateUpdate;
    SetSkippedCalls(skipped);
}

// Muscles left behind (the controller alone destroyed) step on their own again.
void RagdollController::OnDestroy() {
    for (const auto& ref : _muscles) {
        if (MuscleCollision* muscle = ref.get()) muscle->SetSkippedCalls(0);
    }
}

std::vector<MuscleCollision*> RagdollController::muscles() const {
    std::vector<MuscleCollision*> live;
    for (const auto& muscle : _muscles) {
        if (muscle) live.push_back(muscle.get());
    }
    return live;
}

void RagdollController::Freeze() {
    if (_state != RagdollState::Alive) return;
    GoLimp();
}

void RagdollController::GoLimp() {
    _state = RagdollState::Dead;
    _allHeld = false;
    SkipIdleCalls();
    _limpTime = 0.0f;
    _stillTime = 0.0f;
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        MuscleCollision* muscle = _muscles[i].get();
        if (!muscle) continue;
        muscle->SetPinned(false);
        _follows[i].held = false;
        if (Rigidbody* body = muscle->rigidbody()) {
            body->SetIsKinematic(false);
            body->WakeUp();
        }
        // Side by side under the ragdoll: a body no longer carries the muscles below it.
        muscle->transform().SetParent(&transform(), true);
    }
}

void RagdollController::Resurrect() {
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        MuscleCollision* muscle = _muscles[i].get();
        if (!muscle) continue;
        Transform& own = muscle->transform();
        own.SetParent(_placements[i].parent.get(), false);
        own.SetSiblingIndex(_placements[i].siblingIndex);
        _follows[i].held = false;
        if (Rigidbody* body = muscle->rigidbody()) body->SetIsKinematic(false);
        muscle->ReturnToRestPose();
        muscle->SetPinned(true);
        muscle->SetPinWeight(1.0f);
    }
    _state = RagdollState::Alive;
    _allHeld = false;
    SkipIdleCalls();
}

void RagdollController::FixedUpdate() {
    const float step = Time::fixedDeltaTime();
    if (step <= 0.0f) return;
    if (_state == RagdollState::Alive) {
        if (_allHeld) return;  // a body on its animation: nothing to step until a hit loosens a muscle
        // Fully pinned muscles become kinematic; the rest swing on their joints until their pins are back.
        int loosened = 0;
        for (std::size_t i = 0; i < _muscles.size(); ++i) {
            MuscleCollision* muscle = _muscles[i].get();
            if (!muscle) continue;
            if (!_follows[i].held && muscle->_pinned && muscle->_pinWeight >= 1.0f) Hold(i);
            if (!_follows[i].held) ++loosened;
        }
        if (loosened == 0) {
            _allHeld = true;
            SkipIdleCalls();
            return;
        }
        Step(step);
        RegainPins(step);
        return;
    }
    if (_state != RagdollState::Dead) return;
    Step(step);
    _limpTime += step;
    _stillTime = MovesLittle() ? _stillTime + step : 0.0f;
    if (LiesStill() || _stillTime >= kRestTime || _limpTime >= _settleTime) FreezeWhereItLies();
}

// Held muscles take their animated pose after the animation of this frame has run. Every target is
// looked up before any muscle follows it: each look-up (does the target still exist, where is it) is a
// read of memory that is seldom in the cache, and in one short loop of their own the reads are under
// way together instead of one after another. Nothing is destroyed before the end of the frame, so the
// targets found are still there when the muscles follow them.
void RagdollController::LateUpdate() {
    if (_state != RagdollState::Alive) return;
    for (std::size_t i = 0; i < _follows.size(); ++i) {
        const Follow& follow = _follows[i];
        const Transform* target = follow.held ? follow.target.get() : nullptr;
        _followTargets[i] = target;
        if (target) {
            __builtin_prefetch(&target->localRotation());
            __builtin_prefetch(&follow.own->localRotation(), 1);
        }
    }
    for (std::size_t i = 0; i < _follows.size(); ++i) {
        if (const Transform* target = _followTargets[i]) FollowTarget(_follows[i], *target);
    }
}

void RagdollController::FollowTarget(Follow& follow, const Transform& target) {
    Transform& own = *follow.own;
    const Vector3& position = target.localPosition();
    const Quaternion& rotation = target.localRotation();
    if (!SameBits(own.localPosition(), position)) own.SetLocalPosition(position);
    if (follow.followed && SameBits(rotation, follow.followedRotation) &&
        SameBits(own.localRotation(), follow.followedAs))
        return;
    own.SetLocalRotation(rotation);
    follow.followed = true;
    follow.followedRotation = rotation;
    follow.followedAs = own.localRotation();
}

void RagdollController::Step(float step) {
    Predict(step);
    if (_state == RagdollState::Alive) PinLoosened();
    SolveJoints();
    ApplyVelocities(step);
}

// The points each muscle's colliders rest on, in the muscle's space.
void RagdollController::FindContacts() {
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        const MuscleCollision* muscle = _muscles[i].get();
        if (!muscle) continue;
        const Transform& own = muscle->transform();
        const Vector3 origin = own.position();
        const Quaternion back = glm::inverse(own.rotation());
        const auto add = [&](const Vector3& world, float radius) {
            _contacts.push_back({i, back * (world - origin), radius});
        };
        for (const Collider* collider : muscle->gameObject().GetComponents<Collider>()) {
            if (collider->isTrigger()) continue;
            const WorldShape shape = collider->worldShape();
            switch (shape.kind) {
                case ShapeKind::Sphere:
                    add(shape.center, shape.radius);
                    break;
                case ShapeKind::Capsule:
                    add(shape.segmentStart(), shape.radius);
                    add(shape.segmentEnd(), shape.radius);
                    break;
                case ShapeKind::Box:
                    for (int corner = 0; corner < 8; ++corner) {
                        Vector3 at = shape.center;
                        for (int axis = 0; axis < 3; ++axis) {
                            const float sign = (corner >> axis) & 1 ? 1.0f : -1.0f;
                            at += shape.axes[axis] * (sign * shape.halfExtents[axis]);
                        }
                        add(at, 0.0f);
                    }
                    break;
            }
        }
    }
}

void RagdollController::SolveGround() {
    for (const RagdollContact& contact : _contacts)
        SolveGroundContact(contact, _bodies[contact.body], _friction);
}

// Every moving part barely moves and lies on the road (a part held up in the air may still come down).
bool RagdollController::MovesLittle() {
    for (RagdollBody& b : _bodies) {
        b.lowest = std::numeric_limits<float>::infinity();
        if (!b.moves()) continue;
        if (glm::length(b.body->velocity()) > kRestSpeed || glm::length(b.body->angularVelocity()) > kRestTurnRate)
            return false;
    }
    for (const RagdollContact& contact : _contacts) {
        RagdollBody& b = _bodies[contact.body];
        const Vector3 at = b.body ? b.body->position() + b.body->rotation() * contact.local : Vector3(0.0f);
        b.lowest = std::min(b.lowest, at.y - contact.radius);
    }
    for (const RagdollBody& b : _bodies) {
        if (b.moves() && !b.body->IsSleeping() && b.lowest > kRestHeight) return false;
    }
    return true;
}

void RagdollController::Predict(float step) {
    const Vector3 gravity = Physics::gravity();
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        RagdollBody& b = _bodies[i];
        MuscleCollision* muscle = _muscles[i].get();
        Rigidbody* body = muscle ? muscle->rigidbody() : nullptr;
        if (!body || !body->isActiveAndEnabled()) {
            b.body = nullptr;
            b.inverseMass = b.inverseInertia = 0.0f;
            continue;
        }
        b.body = body;
        b.position = b.predicted = body->position();
        b.rotation = b.predictedRotation = body->rotation();
        b.fall = math::kZero;
        if (body->isKinematic()) {
            b.inverseMass = b.inverseInertia = 0.0f;
            continue;
        }
        b.inverseMass = 1.0f / body->mass();
        b.inverseInertia = _inverseInertias[i];
        if (body->useGravity() && !body->IsSleeping()) b.fall = gravity * step;
        b.predicted = b.position + (body->velocity() + b.fall) * step;
        const Vector3 spin = body->angularVelocity();
        const float rate = glm::length(spin);
        if (rate > 0.0f) b.predictedRotation = glm::normalize(math::AngleAxisRadians(rate * step, spin / rate) * b.rotation);
    }
}

// A loosened muscle is drawn towards its target placement under its parent as firmly as its pin says.
void RagdollController::PinLoosened() {
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        RagdollBody& b = _bodies[i];
        MuscleCollision* muscle = _muscles[i].get();
        if (!b.moves() || !muscle || muscle->_pinWeight <= 0.0f) continue;
        const Transform* parent = muscle->transform().parent();
        const Vector3& local = muscle->TargetLocalPosition();
        const Quaternion& localRotation = muscle->TargetLocalRotation();
        const Vector3 target = parent ? parent->TransformPoint(local) : local;
        const Quaternion targetRotation = parent ? parent->rotation() * localRotation : localRotation;
        const float hold = muscle->Hold();
        b.predicted = math::LerpUnclamped(b.predicted, target, hold);
        b.predictedRotation = math::Slerp(b.predictedRotation, targetRotation, hold * muscle->_muscleWeight);
    }
}

void RagdollController::SolveJoints() {
    const bool alive = _state == RagdollState::Alive;
    for (int iteration = 0; iteration < _iterations; ++iteration) {
        for (const RagdollJoint& joint : _joints) {
            RagdollBody& child = _bodies[joint.child];
            RagdollBody& parent = _bodies[joint.parent];
            if (!child.body || !parent.body) continue;
            // Alive, a held muscle rides on its parent in the hierarchy: its joint holds by itself.
            if (alive && !child.moves()) continue;
            if (!child.moves() && !parent.moves()) continue;
            SolveJointPoint(joint, child, parent);
            SolveJointLimits(joint, child, parent);
        }
        if (!alive) SolveGround();
    }
}

// The velocities that take each moving body to its predicted placement (the step adds gravity first).
void RagdollController::ApplyVelocities(float step) {
    for (RagdollBody& b : _bodies) {
        if (!b.moves()) continue;
        const Vector3 velocity = (b.predicted - b.position) / step - b.fall;
        if (glm::length(velocity - b.body->velocity()) > kVelocityChangeToApply) b.body->SetVelocity(velocity);
        Vector3 spin = TurnRate(b.rotation, b.predictedRotation, step);
        if (_state == RagdollState::Dead) spin *= 1.0f / (1.0f + _limpTurnDamping * step);
        if (glm::length(spin - b.body->angularVelocity()) > kVelocityChangeToApply)
            b.body->SetAngularVelocity(spin);
    }
}

void RagdollController::RegainPins(float step) {
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        MuscleCollision* muscle = _muscles[i].get();
        if (!muscle || _follows[i].held || !muscle->_pinned) continue;
        muscle->SetPinWeight(muscle->_pinWeight + muscle->_pinRegainSpeed * step);
    }
}

void RagdollController::Hold(std::size_t index) {
    MuscleCollision& muscle = *_muscles[index];
    Rigidbody* body = muscle.rigidbody();
    if (!body) return;
    if (!_follows[index].held && body->isKinematic()) return;  // frozen by someone else: left alone
    _follows[index].held = true;
    body->SetVelocity(math::kZero);
    body->SetAngularVelocity(math::kZero);
    body->SetIsKinematic(true);
    Transform& own = muscle.transform();
    own.SetLocalPosition(muscle.TargetLocalPosition());
    own.SetLocalRotation(muscle.TargetLocalRotation());
}

void RagdollController::Loosen(std::size_t index) {
    MuscleCollision& muscle = *_muscles[index];
    if (!_follows[index].held) return;
    _follows[index].held = false;
    _allHeld = false;
    SkipIdleCalls();
    if (Rigidbody* body = muscle.rigidbody()) body->SetIsKinematic(false);
}

bool RagdollController::LiesStill() const {
    for (const auto& muscle : _muscles) {
        const Rigidbody* body = muscle ? muscle->rigidbody() : nullptr;
        if (body && body->isActiveAndEnabled() && !body->isKinematic() && !body->IsSleeping()) return false;
    }
    return true;
}

void RagdollController::FreezeWhereItLies() {
    for (const auto& muscle : _muscles) {
        Rigidbody* body = muscle ? muscle->rigidbody() : nullptr;
        if (!body) continue;
        body->SetVelocity(math::kZero);
        body->SetAngularVelocity(math::kZero);
        body->SetIsKinematic(true);
    }
    _state = RagdollState::Frozen;
    SkipIdleCalls();
}

void RagdollController::OnMuscleHit(MuscleCollision& muscle) {
    if (_state == RagdollState::Frozen) {
        GoLimp();
        return;
    }
    if (_state != RagdollState::Alive) return;
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        if (_muscles[i].get() == &muscle) Loosen(i);
    }
}

void RagdollController::OnTargetChanged(const MuscleCollision& muscle) {
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        if (_muscles[i].get() == &muscle) _follows[i].target = muscle._target;
    }
}

void RagdollController::OnMuscleDestroyed(const MuscleCollision& muscle) {
    for (std::size_t i = 0; i < _muscles.size(); ++i) {
        if (_muscles[i].get() != &muscle) continue;
        _follows[i] = Follow{};
    }
}

}  // namespace platform
