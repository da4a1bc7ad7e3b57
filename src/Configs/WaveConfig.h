/*
 * Describes a wave as plain data for a spawner to read; it starts no timers and creates no
 * enemies. Fields visits both the group list and the single-enemy list whatever the mode flag
 * says, so either list may be filled while the other mode is chosen.
 */
#pragma once
// One wave: how its enemies come (single enemies one after another, or whole spawn groups) and its delays.

#include <vector>

#include "Configs/EnemySpawnData.h"
#include "gameplay/SpawnGroup.h"
#include "platform/assets/Asset.h"
#include "platform/scene/ObjRef.h"

namespace Configs {

class WaveConfig : public platform::Asset {
public:
    // Chooses between the two modes. It defaults to true, so content for a wave of single enemies
    // has to turn it off.
    bool UseSpawnGroups() const { return _useSpawnGroups; }
    // Returned by reference: it stays valid only as long as this asset does, and the entries can
    // be empty references.
    const std::vector<platform::ObjRef<SpawnGroup>>& SpawnGroups() const { return _spawnGroups; }
    const std::vector<EnemySpawnData>& Enemies() const { return _enemies; }
    int EnemySpawnCount() const { return _enemySpawnCount; }
    float EnemySpawnDelay() const { return _enemySpawnDelay; }
    float DelayBeforeWave() const { return _delayBeforeWave; }
    float DelayBetweenGroups() const { return _delayBetweenGroups; }
    float DelayAfterLastGroup() const { return _delayAfterLastGroup; }

    template <class V>
    void Fields(V& v) {
        v("_useSpawnGroups", _useSpawnGroups);
        v("_spawnGroups", _spawnGroups);
        v("_enemies", _enemies);
        v("_enemySpawnCount", _enemySpawnCount);
        v("_enemySpawnDelay", _enemySpawnDelay);
        v("_delayBeforeWave", _delayBeforeWave);
        v("_delayBetweenGroups", _delayBetweenGroups);
        v("_delayAfterLastGroup", _delayAfterLastGroup);
    }

private:
    bool _useSpawnGroups = true;
    std::vector<platform::ObjRef<SpawnGroup>> _spawnGroups;
    std::vector<EnemySpawnData> _enemies;
    int _enemySpawnCount = 50;
    float _enemySpawnDelay = 0.5f;
    float _delayBeforeWave = 5.0f;
    float _delayBetweenGroups = 5.0f;
    float _delayAfterLastGroup = 2.0f;
};

}  // namespace Configs
