#pragma once
// Lets a live enemy that the hero has let past sink into the road on its way to the camera, so it does
// not walk large over the bottom of the picture before it leaves the play area. The enemy goes down in
// proportion to how far behind the hero's line it is: not at all at `_startZ` (clear of the hero's
// body, so touching the hero is untouched), the whole `_depth` (its height) by `_endZ`. It never comes
// back up while alive; a killed one is left to its ragdoll and to DeadBodySink. An enemy going back to
// its pool is lifted to where it was, ready for the next use.

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

class Enemy;

namespace Game {

class PassedEnemySink : public platform::Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // How far below where it walks a live enemy at world depth `z` should be.
    float DepthAt(float z) const;
    // How far the enemy is below where it walked.
    float Sunk() const { return _moved; }

    std::string TypeName() const override { return "PassedEnemySink"; }

    template <class V>
    void Fields(V& v) {
        v("_startZ", _startZ);
        v("_endZ", _endZ);
        v("_depth", _depth);
    }

private:
    platform::ObjRef<Enemy> _enemy;
    float _startZ = -1.0f;  // a step behind the hero's line
    float _endZ = -4.0f;    // in front of the play area's near end (-5) and of the camera
    float _depth = 2.2f;    // taller than an enemy stands
    float _moved = 0.0f;    // how far the enemy has been moved down in all
};

}  // namespace Game
