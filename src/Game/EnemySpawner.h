#pragma once
// Puts the current wave's enemies into the scene for the game manager: one after another across the road,
// or as whole spawn groups; counts the enemies in the scene and relays their events.

#include <vector>

#include "Configs/EnemySpawnData.h"
#include "gameplay/SpawnGroup.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

class Enemy;
class EnemyBoss;
class XPCollectable;

namespace Game {

class EnemySpawner : public platform::Behaviour {
public:
    platform::Event<Enemy*> EnemySpawned;
    platform::Event<EnemyBoss*> BossSpawned;
    platform::Event<Enemy*> EnemyKilled;
    platform::Event<platform::Vector3> EnemyHeadshotHappened;
    platform::Event<XPCollectable*> EnemyXpDropped;
    platform::Event<> EverybodyIsDead;

    int EnemiesAlive() const { return _enemiesAlive; }
    bool HasObjectsToSpawn() const { return _enemiesSpawnData && !_enemiesSpawnData->empty(); }

    void SetSpawnParent(platform::Transform* parent) { _spawnParent = parent; }
    // The road's sideways extent: enemies are placed within ±half of the width.
    void SetRoadWidth(float roadWidth);
    // The current wave's lists, kept by reference (they live in the wave's configuration).
    void Setup(const std::vector<platform::ObjRef<SpawnGroup>>& spawnGroups,
               const std::vector<Configs::EnemySpawnData>& enemiesSpawnData);

    // Spawns `count` enemies one after another, waiting `delayBetweenEnemies` after each (also the last).
    platform::Routine EnemySpawnRoutine(int count, float delayBetweenEnemies);
    // Places a copy of a randomly chosen spawn group under the spawn parent.
    void SpawnRandomGroup();

private:
    friend struct EnemySpawnerTestAccess;  // tests stand in for enemies leaving the scene
    void SpawnRandomEnemyAcrossRoad();

    const std::vector<platform::ObjRef<SpawnGroup>>* _spawnGroups = nullptr;
    const std::vector<Configs::EnemySpawnData>* _enemiesSpawnData = nullptr;
    platform::ObjRef<platform::Transform> _spawnParent;
    int _enemiesAlive = 0;
    float _minSpawnX = 0.0f;
    float _maxSpawnX = 0.0f;
};

}  // namespace Game
