#pragma once
// A spawn group template: spawn points placed relative to each other, filled with enemies all at once.

#include <vector>

#include "gameplay/SpawnPoint.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

class SpawnGroup : public platform::Behaviour {
public:
    // The authored points, or, when none are authored, every SpawnPoint on the group and its active
    // descendants (found once, on first use).
    const std::vector<platform::ObjRef<SpawnPoint>>& SpawnPoints();

    template <class V>
    void Fields(V& v) {
        v("_spawnPoints", _spawnPoints);
    }

private:
    std::vector<platform::ObjRef<SpawnPoint>> _spawnPoints;
};
