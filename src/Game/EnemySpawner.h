#pragma once
// Puts the current wave's enemies into the scene for the game manager: one after another across the road,
// as whole spawn groups, one of a tier at a given place, or at a road-side spawn point from where they
// walk onto the road. Picks templates by tier and weight, takes instances from the pools (bosses are
// fresh copies), wires each instance's events once, counts the enemies in the scene and relays their
// events.

#include <string>
#include <utility>
#include <vector>

#include "Configs/EnemySpawnData.h"
#include "Configs/WaveConfig.h"
#include "Configs/WaveSequence.h"
#include "gameplay/RoadTile.h"
#include "gameplay/SpawnGroup.h"
#include "gameplay/SpawnPoint.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

class Enemy;
class XPCollectable;

namespace Game {

class EnemyBoss;

class EnemySpawner : public platform::Behaviour {
public:
    // After every spawn, once the enemy is placed and counted.
    platform::Event<Enemy*> EnemySpawned;
    // Right after EnemySpawned, when the enemy is a boss.
    platform::Event<EnemyBoss*> BossSpawned;
    platform::Event<Enemy*> EnemyKilled;
    platform::Event<platform::Vector3> EnemyHeadshotHappened;
    platform::Event<XPCollectable*> EnemyXpDropped;
    // When the count of enemies in the scene drops from 1 to 0.
    platform::Event<> EverybodyIsDead;

    int EnemiesAlive() const { return _enemiesAlive; }
    // At a scene reset: the enemies still counted were taken back by the pools without leaving the scene
    // one by one, so the count starts again from 0, and a later removal of any of them (a boss or a body
    // cleared with the road) is no longer subtracted.
    void ForgetEnemiesInScene();
    // The once-per-object wiring of a spawned enemy (its events to the spawner's), done ahead for a copy a
    // pool makes before play, so that its first spawn costs no more than any later one.
    void PrepareEnemy(Enemy& enemy);
    bool HasObjectsToSpawn() const { return _enemiesSpawnData && !_enemiesSpawnData->empty(); }

    void SetSpawnParent(platform::Transform* parent) { _spawnParent = parent; }
    // The road's sideways extent: enemies are placed within ±half of the width.
    void SetRoadWidth(float roadWidth);
    // The current wave's lists, kept by reference (they live in the wave's configuration).
    void Setup(const std::vector<platform::ObjRef<SpawnGroup>>& spawnGroups,
               const std::vector<Configs::EnemySpawnData>& enemiesSpawnData);

    // Spawns `count` enemies one after another, waiting `delayBetweenEnemies` after each (also the last).
    platform::Routine EnemySpawnRoutine(int count, float delayBetweenEnemies);
    // Places a copy of a randomly chosen spawn group under the spawn parent, an enemy on each point.
    void SpawnRandomGroup();
    // One enemy of exactly that tier at `parent` (logs when the wave has none).
    Enemy* SpawnRandomEnemyByTier(int tier, platform::Transform* parent);
    // One enemy of a tier in [tierMin, tierMax] at `parent`, or nullptr (silently) when there is none.
    Enemy* TrySpawnRandomEnemyByTier(int tierMin, int tierMax, platform::Transform* parent);
    // Waits until the spawn point's world z is in (minDistance, maxDistance] (from either side), then
    // `delay` seconds, then spawns an enemy of the tier range there that walks diagonally onto the road. The point is a placement
    // on a road tile (RoadTile::SpawnPoint::point); given the tile and its life then, the routine also
    // stops once the road has taken the tile away (it may come back later as another stretch of road).
    platform::Routine TrySpawnEnemyOnRoadSideRoutine(float minDistance, float maxDistance, int tierMin, int tierMax,
                                                     platform::ObjRef<platform::Transform> spawnPoint, float delay,
                                                     platform::ObjRef<RoadTile> tile = {}, int tileLife = 0);

    // How many of each pooled enemy template a level's waves may have in the scene at once (what the enemy
    // and orb pools are warmed from). A run of a wave brings its spawn count (single enemies, shared among the
    // candidates by weight, with a margin) or one group's points, and its enemies, dead bodies included,
    // stay until they leave the scene: the waves since the last blocker (which waits until every enemy
    // has left) add up, each with up to two runs' worth. Bosses, which are not pooled, are left out.
    static std::vector<std::pair<const Enemy*, int>> PeakEnemyCounts(const std::vector<Configs::WaveSequence>& waves);

    // How many copies of each spawn-group template a level's waves may place: a group stays in the scene
    // until the level ends, and each run of a group wave places one of its groups, any of them (at most
    // kMostGroupCopies of one template are counted). What the group pool is warmed from.
    static constexpr int kMostGroupCopies = 32;
    static std::vector<std::pair<const SpawnGroup*, int>> PeakGroupCounts(const std::vector<Configs::WaveSequence>& waves);

    // The weighted choice of a template among the candidates (never empty).
    static Enemy* GetRandomEnemyWithWeight(const std::vector<const Configs::EnemySpawnData*>& enemies,
                                           const platform::Object* context = nullptr);

    std::string TypeName() const override { return "EnemySpawner"; }

private:
    friend struct EnemySpawnerTestAccess;  // tests stand in for enemies leaving the scene
    void SpawnRandomEnemyAcrossRoad();
    Enemy* SpawnRandomEnemy(platform::Transform* parent, const platform::Vector3& position,
                            const std::vector<const Configs::EnemySpawnData*>& availableEnemies);
    Enemy* CreateEnemy(Enemy& enemyTemplate);
    void InitEnemy(Enemy& enemy);
    void OnEnemyDestroyed(const Enemy* enemy);

    const std::vector<platform::ObjRef<SpawnGroup>>* _spawnGroups = nullptr;
    const std::vector<Configs::EnemySpawnData>* _enemiesSpawnData = nullptr;
    std::vector<const Configs::EnemySpawnData*> _candidates;  // reused by every choice
    platform::ObjRef<platform::Transform> _spawnParent;
    int _enemiesAlive = 0;
    int _countRound = 0;
    float _minSpawnX = 0.0f;
    float _maxSpawnX = 0.0f;
    static constexpr std::size_t kLogLineRoom = 64;
    std::string _logLine;  // a group's log line, written in the last one's storage
};

}  // namespace Game
