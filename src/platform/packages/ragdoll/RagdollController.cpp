#include "platform/packages/ragdoll/RagdollController.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

constexpr int kJointIterations = 4;
constexpr float kVelocityChangeToApply = 1e-3f;  // smaller corrections are left out, so bodies can sleep

float InverseMass(const Rigidbody* body) {
    return body && !body->isKinematic() ? 1.0f / body->mass() : 0.0f;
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
}

void RagdollController::FindMuscles() {
    const std::vector<MuscleCollision*> found = GetComponentsInChildren<MuscleCollision>(true);
    for (MuscleCollision* muscle : found) {
        muscle->_controller = this;
        _muscles.emplace_back(muscle);
        const Transform& own = muscle->transform();
        _placements.push_back({own.parent(), own.GetSiblingIndex()});
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const Transform* up = found[i]->transform().parent(); up && up != transform().parent();
             up = up->parent()) {
            const auto* above = up->gameObject().GetComponent<MuscleCollision>();
            if (!above) continue;
            for (std::size_t j = 0; j < found.size(); ++j) {
                if (found[j] != above) continue;
                const float length =
                    math::Distance(found[i]->transform().position(), above->transform().position());
                _joints.push_back({i, j, length});
            }
            break;
        }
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
    _limpTime = 0.0f;
    for (const auto& ref : _muscles) {
        MuscleCollision* muscle = ref.get();
        if (!muscle) continue;
        muscle->SetPinned(false);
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
        if (Rigidbody* body = muscle->rigidbody()) body->SetIsKinematic(false);
        muscle->ReturnToRestPose();
        muscle->SetPinned(true);
        muscle->SetPinWeight(1.0f);
    }
    _state = RagdollState::Alive;
}

void RagdollController::FixedUpdate() {
    if (_state != RagdollState::Dead) return;
    const float step = Time::fixedDeltaTime();
    HoldJoints(step);
    _limpTime += step;
    if (LiesStill() || _limpTime >= _settleTime) FreezeWhereItLies();
}

// The joints as distance constraints on where the bodies will be after this step, turned back into
// the velocities that take them there (the step adds gravity first, so that is taken off).
void RagdollController::HoldJoints(float step) {
    if (_joints.empty()) return;
    const Vector3 gravity = Physics::gravity();
    const std::size_t count = _muscles.size();
    std::vector<Rigidbody*> bodies(count, nullptr);
    std::vector<Vector3> start(count), predicted(count), fall(count);
    std::vector<float> inverseMass(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        MuscleCollision* muscle = _muscles[i].get();
        Rigidbody* body = muscle ? muscle->rigidbody() : nullptr;
        if (!body || !body->isActiveAndEnabled()) continue;
        bodies[i] = body;
        start[i] = body->position();
        fall[i] = body->useGravity() && !body->IsSleeping() ? gravity * step : math::kZero;
        predicted[i] = start[i] + (body->velocity() + fall[i]) * step;
        inverseMass[i] = InverseMass(body);
    }
    for (int iteration = 0; iteration < kJointIterations; ++iteration) {
        for (const Joint& joint : _joints) {
            const float wa = inverseMass[joint.muscle], wb = inverseMass[joint.parent];
            if (wa + wb <= 0.0f) continue;
            const Vector3 d = predicted[joint.muscle] - predicted[joint.parent];
            const float length = math::Magnitude(d);
            if (length <= 1e-6f) continue;
            const Vector3 correction = d * ((length - joint.length) / (length * (wa + wb)));
            predicted[joint.muscle] -= correction * wa;
            predicted[joint.parent] += correction * wb;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!bodies[i] || inverseMass[i] <= 0.0f) continue;
        const Vector3 velocity = (predicted[i] - start[i]) / step - fall[i];
        if (math::Magnitude(velocity - bodies[i]->velocity()) > kVelocityChangeToApply)
            bodies[i]->SetVelocity(velocity);
    }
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
}

void RagdollController::OnMuscleHit() {
    if (_state == RagdollState::Frozen) GoLimp();
}

}  // namespace platform
