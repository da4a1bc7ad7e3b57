#pragma once
// Lets a dead enemy's body sink into the road once the road has carried it past the hero, so bodies do
// not slide large and dark over the bottom of the picture on their way out of the play area. The body
// (the ragdoll's container) goes down in proportion to how far behind the hero's line it lies (where
// one of its muscles is): not at all at `_startZ`, the whole `_depth` by `_endZ`, before the enemy
// leaves the play area behind the camera. It moves only a body that lies frozen where it fell: a limp
// one is the ragdoll's, which keeps it on the road; when a hit wakes a sunk body up, it lands on the
// road again and sinks on from there. A body going back to its pool is put back where its enemy
// carries it, ready for the next use.

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

class Enemy;
namespace platform {
class MuscleCollision;
}

namespace Game {

// How far below where it stood something at world depth `z` goes on its way out behind the hero: not at
// all ahead of `startZ`, `depth` by `endZ`, in proportion between; everything behind `startZ` when the
// two lines are not in that order. The road's sinks (dead bodies, enemies let past) share it.
float RoadSinkDepth(float z, float startZ, float endZ, float depth);

class DeadBodySink : public platform::Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // How far below the road a frozen body at world depth `z` should be.
    float DepthAt(float z) const;
    // How far the body is below where the ragdoll left it.
    float Sunk() const { return _moved; }

    std::string TypeName() const override { return "DeadBodySink"; }

    template <class V>
    void Fields(V& v) {
        v("_startZ", _startZ);
        v("_endZ", _endZ);
        v("_depth", _depth);
    }

private:
    void Restore();

    platform::ObjRef<Enemy> _enemy;
    platform::ObjRef<platform::Transform> _body;  // the ragdoll's container while it sinks
    platform::ObjRef<platform::MuscleCollision> _lying;  // one of its muscles: where the body lies
    float _startZ = 0.0f;   // the hero's line
    float _endZ = -3.5f;    // in front of the play area's near end (-5) and of the camera
    float _depth = 1.6f;    // deeper than a fallen body lies high
    float _moved = 0.0f;    // how far the body has been moved down in all
    float _landed = 0.0f;   // how far the body had sunk when it last lay on the road
};

}  // namespace Game
