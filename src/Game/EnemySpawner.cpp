#include "Game/EnemySpawner.h"

#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

namespace Game {

void EnemySpawner::SetRoadWidth(float roadWidth) {
    _minSpawnX = -0.5f * roadWidth;
    _maxSpawnX = 0.5f * roadWidth;
}

void EnemySpawner::Setup(const std::vector<platform::ObjRef<SpawnGroup>>& spawnGroups,
                         const std::vector<Configs::EnemySpawnData>& enemiesSpawnData) {
    _spawnGroups = &spawnGroups;
    _enemiesSpawnData = &enemiesSpawnData;
}

platform::Routine EnemySpawner::EnemySpawnRoutine(int count, float delayBetweenEnemies) {
    for (int spawned = 0; spawned < count; ++spawned) {
        SpawnRandomEnemyAcrossRoad();
        co_await platform::WaitForSeconds(delayBetweenEnemies);
    }
}

void EnemySpawner::SpawnRandomEnemyAcrossRoad() {
    if (!HasObjectsToSpawn()) return;
    // The weighted choice of the template, its instance from the pools and its placement at
    // (x, 0.3, 0) under the spawn parent come with the enemy itself.
}

void EnemySpawner::SpawnRandomGroup() {
    if (!_spawnGroups || _spawnGroups->empty()) {
        platform::Log::Error("There is no spawn groups!", this);
        return;
    }
    const int index = platform::Random::Range(0, static_cast<int>(_spawnGroups->size()));
    SpawnGroup* group = (*_spawnGroups)[static_cast<std::size_t>(index)].get();
    if (!group) return;
    SpawnGroup& copy = platform::Instantiate(*group, _spawnParent.get());
    // Each of the copy's spawn points gets one enemy of its tier once enemies can be spawned by tier.
    platform::Log::Info("Spawned group: " + copy.gameObject().name(), this);
}

}  // namespace Game
