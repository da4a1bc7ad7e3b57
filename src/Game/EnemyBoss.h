#pragma once
// A boss: an enemy that moves in its own zone ahead of the hero (BossMovement) and dies in a staged,
// slowed-down way: its body is thrown back onto the road, the game slows, and boss and body are
// destroyed after a delay. Bosses are never pooled.

#include "gameplay/Enemy.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

namespace Game {

class EnemyBoss : public Enemy {
public:
    void SetRoadParent(platform::Transform* roadParent) { _roadParent = roadParent; }

    void Awake() override;
    void Start() override;

    std::string TypeName() const override { return "EnemyBoss"; }

    template <class V>
    void Fields(V& v) {
        Enemy::Fields(v);
        v("_onKilledForce", _onKilledForce);
        v("_destroyDelay", _destroyDelay);
        v("_timescaleAfterDeath", _timescaleAfterDeath);
        v("_escapeAfter", _escapeAfter);
    }

private:
    void OnKilled();
    platform::Routine DestroyAfterDelay(platform::ObjRef<platform::GameObject> target);
    platform::Routine EscapeWhenNotBeaten();

    platform::ObjRef<platform::Transform> _roadParent;
    float _onKilledForce = 1000.0f;
    float _destroyDelay = 5.0f;
    float _timescaleAfterDeath = 0.4f;
    // Seconds of game time after which a boss still alive gives up and runs off (0: it never does), so
    // that a hero too weak to beat it is not held up for ever by a wave that waits for it.
    float _escapeAfter = 0.0f;
};

}  // namespace Game
