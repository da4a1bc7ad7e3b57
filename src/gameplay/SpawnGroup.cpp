/*
 * Hands out the group's spawn points, filling an empty list from its children first.
 */
#include "gameplay/SpawnGroup.h"

#include "platform/scene/GameObject.h"

const std::vector<platform::ObjRef<SpawnPoint>>& SpawnGroup::SpawnPoints() {
    // A search that finds nothing leaves the list empty, so the next call searches again.
    if (_spawnPoints.empty()) {
        for (SpawnPoint* point : GetComponentsInChildren<SpawnPoint>())
            _spawnPoints.emplace_back(point);
    }
    return _spawnPoints;
}
