#include "Game/DeadBodySink.h"

#include <algorithm>

#include "gameplay/Enemy.h"
#include "platform/packages/ragdoll/MuscleCollision.h"
#include "platform/packages/ragdoll/RagdollController.h"
#include "platform/scene/GameObject.h"

namespace Game {

void DeadBodySink::Awake() {
    _enemy = GetComponent<Enemy>();
    if (Enemy* enemy = _enemy.get()) enemy->Killed += [this] { SetEnabled(true); };
    SetEnabled(false);  // until its enemy dies
}

float RoadSinkDepth(float z, float startZ, float endZ, float depth) {
    if (endZ >= startZ) return z < startZ ? depth : 0.0f;
    return std::clamp((startZ - z) / (startZ - endZ), 0.0f, 1.0f) * depth;
}

float DeadBodySink::DepthAt(float z) const { return RoadSinkDepth(z, _startZ, _endZ, _depth); }

void DeadBodySink::LateUpdate() {
    Enemy* enemy = _enemy.get();
    if (!enemy || enemy->IsAlive()) {
        SetEnabled(false);
        return;
    }
    platform::RagdollController* ragdoll = enemy->ragdoll();
    platform::Transform* body = ragdoll ? ragdoll->transform().parent() : nullptr;
    if (!body) return;
    if (body != _body.get()) {
        Restore();
        _body = body;
        _lying = ragdoll->GetComponentInChildren<platform::MuscleCollision>();
    }
    if (ragdoll->state() != platform::RagdollState::Frozen) {
        _landed = 0.0f;  // the ragdoll holds it on the road: any sinking starts again from there
        return;
    }
    // Where the body lies, which a push before it froze may have taken away from its container.
    const platform::MuscleCollision* lying = _lying.get();
    const float want = DepthAt((lying ? lying->transform() : *body).position().z);
    if (want <= _landed) return;
    platform::Vector3 at = body->position();
    at.y -= want - _landed;
    body->SetPosition(at);
    _moved += want - _landed;
    _landed = want;
}

void DeadBodySink::OnDisable() { Restore(); }

void DeadBodySink::Restore() {
    platform::Transform* body = _body.get();
    // Only a body its enemy still carries: a boss's body stays on the road after the boss has gone.
    if (body && _moved != 0.0f && body->IsChildOf(transform())) {
        platform::Vector3 at = body->position();
        at.y += _moved;
        body->SetPosition(at);
    }
    _moved = 0.0f;
    _landed = 0.0f;
    _body = nullptr;
    _lying = nullptr;
}

}  // namespace Game
