#pragma once
// One candidate enemy of a wave and its relative chance of being chosen.

#include "platform/assets/FieldLimits.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace Configs {

struct EnemySpawnData {
    // The enemy template (the root object of its template).
    platform::ObjRef<platform::GameObject> enemy;
    float spawnWeight = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("enemy", enemy);
        platform::LimitedField(v, "spawnWeight", spawnWeight, platform::AtLeast(0.0f));
    }
};

}  // namespace Configs
