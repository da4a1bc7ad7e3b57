#include "Game/PassedEnemySink.h"

#include "Game/DeadBodySink.h"
#include "gameplay/Enemy.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void PassedEnemySink::Awake() { _enemy = GetComponent<Enemy>(); }

float PassedEnemySink::DepthAt(float z) const { return RoadSinkDepth(z, _startZ, _endZ, _depth); }

void PassedEnemySink::LateUpdate() {
    // Most enemies are still ahead of the line: where it stands settles that before a look at the enemy.
    platform::Transform& own = transform();
    platform::Vector3 at = own.position();
    const float want = DepthAt(at.z);
    if (want <= _moved) return;
    const Enemy* enemy = _enemy.get();
    if (!enemy || !enemy->IsAlive()) return;
    at.y -= want - _moved;
    own.SetPosition(at);
    _moved = want;
}

void PassedEnemySink::OnDisable() {
    if (_moved == 0.0f) return;
    platform::Transform& own = transform();
    platform::Vector3 at = own.position();
    at.y += _moved;
    own.SetPosition(at);
    _moved = 0.0f;
}

}  // namespace Game
