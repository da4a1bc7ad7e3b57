/*
 * Turns the current wave's weighted candidates into enemies in the scene and keeps count of them.
 * Setup and SetRoadWidth supply the lists and the sideways range; the across-road, group and
 * road-side paths then fill the shared _candidates list and end in SpawnRandomEnemy, which picks a
 * template, gets an instance, wires it, counts it and announces it. The count falls in
 * OnEnemyDestroyed, reached through the handler that InitEnemy attaches. The two static Peak
 * functions stand apart: they read a level's wave list and touch no spawner state.
 */
#include "Game/EnemySpawner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <string>

#include "Core/Movement/ForwardMovement.h"
#include "Game/EnemyBoss.h"
#include "Game/RunnerPoolManager.h"
#include "gameplay/Enemy.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

namespace Game {
namespace {

// Null both when the entry refers to no object and when its object has no Enemy component, so
// callers handle the two alike.
Enemy* TemplateEnemy(const Configs::EnemySpawnData& data) {
    platform::GameObject* object = data.enemy.get();
    return object ? object->GetComponent<Enemy>() : nullptr;
}

}  // namespace

std::vector<std::pair<const Enemy*, int>> EnemySpawner::PeakEnemyCounts(
    const std::vector<Configs::WaveSequence>& waves) {
    // Totals are 64-bit so that a large spawn count times its runs still fits before add caps it.
    struct Count {
        const Enemy* enemy;
        std::int64_t running;
        std::int64_t peak;
    };
    std::vector<Count> counts;
    // Templates are matched by address. Null templates, counts of 0 and bosses never get an entry.
    const auto add = [&counts](const Enemy* enemy, std::int64_t count) {
        if (!enemy || count <= 0 || dynamic_cast<const EnemyBoss*>(enemy)) return;
        auto known = std::find_if(counts.begin(), counts.end(), [enemy](const Count& c) { return c.enemy == enemy; });
        if (known == counts.end()) known = counts.insert(counts.end(), Count{enemy, 0, 0});
        // The cap keeps the totals well inside int, which the narrowing cast at the end relies on.
        known->running = std::min<std::int64_t>(known->running + count, 100000);
        known->peak = std::max(known->peak, known->running);
    };
    for (const Configs::WaveSequence& sequence : waves) {
        const Configs::WaveConfig* wave = sequence.wave;
        if (!wave) continue;
        // A negative repeat count gives no runs. With a repeat count of 5, a blocker counts 1 run
        // and another wave 2.
        const std::int64_t runs = std::clamp(sequence.repeatCount, 0, sequence.isBlocker ? 1 : 2);
        const std::vector<Configs::EnemySpawnData>& enemies = wave->Enemies();
        if (!wave->UseSpawnGroups()) {
            float sum = 0.0f;
            for (const Configs::EnemySpawnData& data : enemies)
                sum += data.spawnWeight;
            const std::int64_t count = std::max(0, wave->EnemySpawnCount());
            for (const Configs::EnemySpawnData& data : enemies) {
                // Weights 3 and 1 give shares 0.75 and 0.25. Without a positive sum the candidates
                // share evenly, as the zero-sum choice in GetRandomEnemyWithWeight does; an empty
                // list never reaches the division.
                const float share = sum > 0.0f ? data.spawnWeight / sum : 1.0f / static_cast<float>(enemies.size());
                if (share <= 0.0f) continue;
                const auto expected = static_cast<std::int64_t>(std::ceil(share * static_cast<float>(count)));
                // Random draws can exceed the expected share, hence a quarter more plus 2, but
                // never more than the whole run: 20 enemies at share 0.25 give 5 + 1 + 2 = 8. A
                // sole candidate gets exactly the count.
                const std::int64_t perRun = share >= 1.0f ? count : std::min(count, expected + expected / 4 + 2);
                add(TemplateEnemy(data), perRun * runs);
            }
        } else {
            // A group's point takes any candidate of its tier: each candidate may fill all of them.
            for (const Configs::EnemySpawnData& data : enemies) {
                const Enemy* enemy = TemplateEnemy(data);
                if (!enemy) continue;
                std::int64_t perRun = 0;
                for (const platform::ObjRef<SpawnGroup>& groupRef : wave->SpawnGroups()) {
                    const SpawnGroup* group = groupRef.get();
                    if (!group) continue;
                    std::int64_t points = 0;
                    for (const SpawnPoint* point : group->GetComponentsInChildren<SpawnPoint>())
                        points += point->enemyTier == enemy->Tier ? 1 : 0;
                    // A run places one group, so the largest group decides, not the sum: groups
                    // with 3 and 5 points of this tier give 5.
                    perRun = std::max(perRun, points);
                }
                add(enemy, perRun * runs);
            }
        }
        // Reset only after the blocker's own enemies were added, because they share the scene with
        // those of the waves before it. The peaks stay.
        if (sequence.isBlocker) {
            for (Count& c : counts)
                c.running = 0;
        }
    }
    std::vector<std::pair<const Enemy*, int>> peaks;
    for (const Count& c : counts)
        peaks.emplace_back(c.enemy, static_cast<int>(c.peak));
    return peaks;
}

// Unlike the enemy totals, these are not reset at a blocker. Runs of 10 and then 30 for one
// template add up to 40 and are cut to 32.
std::vector<std::pair<const SpawnGroup*, int>> EnemySpawner::PeakGroupCounts(
    const std::vector<Configs::WaveSequence>& waves) {
    std::vector<std::pair<const SpawnGroup*, int>> counts;
    for (const Configs::WaveSequence& sequence : waves) {
        const Configs::WaveConfig* wave = sequence.wave;
        if (!wave || !wave->UseSpawnGroups() || sequence.repeatCount <= 0) continue;
        // Capping before the addition below keeps the sum at 64 or less, so a huge repeat count
        // cannot overflow int.
        const int runs = std::min(sequence.repeatCount, kMostGroupCopies);
        const std::vector<platform::ObjRef<SpawnGroup>>& groups = wave->SpawnGroups();
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const SpawnGroup* group = groups[i].get();
            if (!group) continue;
            // A template listed twice in one wave still gets only this wave's runs.
            bool listedBefore = false;
            for (std::size_t j = 0; j < i && !listedBefore; ++j)
                listedBefore = groups[j].get() == group;
            if (listedBefore) continue;
            auto known = std::find_if(counts.begin(), counts.end(), [group](const auto& c) { return c.first == group; });
            if (known == counts.end()) known = counts.insert(counts.end(), {group, 0});
            known->second = std::min(known->second + runs, kMostGroupCopies);
        }
    }
    return counts;
}

// A width of 8 gives -4 to 4. The same range serves spawns across the road and the crossing
// targets of road-side enemies.
void EnemySpawner::SetRoadWidth(float roadWidth) {
    _minSpawnX = -0.5f * roadWidth;
    _maxSpawnX = 0.5f * roadWidth;
}

// Only the addresses are kept, so both vectors must outlive their use here. An EnemySpawnRoutine
// already under way reads them at each spawn and goes on with the new wave's candidates.
void EnemySpawner::Setup(const std::vector<platform::ObjRef<SpawnGroup>>& spawnGroups,
                         const std::vector<Configs::EnemySpawnData>& enemiesSpawnData) {
    _spawnGroups = &spawnGroups;
    _enemiesSpawnData = &enemiesSpawnData;
    // Room for the wave's candidates before its first choice (a wave with no more of them than any
    // before it allocates nothing), and for a group's log line before the first group.
    _candidates.reserve(enemiesSpawnData.size());
    _logLine.reserve(kLogLineRoom);
}

// Walks the running total of normalised weights until it passes a random number. Weights 1 and 3
// give the limits 0.25 and 1, so 0.1 picks the first and 0.6 the second.
Enemy* EnemySpawner::GetRandomEnemyWithWeight(const std::vector<const Configs::EnemySpawnData*>& enemies,
                                              const platform::Object* context) {
    float sum = 0.0f;
    for (const Configs::EnemySpawnData* data : enemies)
        sum += data->spawnWeight;
    // Weights that sum to 0 cannot be normalised, so every candidate gets an equal chance.
    if (sum == 0.0f) {
        const int index = platform::Random::Range(0, static_cast<int>(enemies.size()));
        return TemplateEnemy(*enemies[static_cast<std::size_t>(index)]);
    }
    const float r = platform::Random::value();
    float total = 0.0f;
    for (const Configs::EnemySpawnData* data : enemies) {
        total += data->spawnWeight / sum;
        // The small allowance covers rounding that leaves the last total just under 1.
        if (r < total + platform::math::kEpsilon) return TemplateEnemy(*data);
    }
    platform::Log::Error("calculations failed", context);
    return TemplateEnemy(*enemies.back());
}

// A turn with nothing to spawn still counts and still waits, so the routine's length depends only
// on its arguments.
platform::Routine EnemySpawner::EnemySpawnRoutine(int count, float delayBetweenEnemies) {
    for (int spawned = 0; spawned < count; ++spawned) {
        SpawnRandomEnemyAcrossRoad();
        co_await platform::WaitForSeconds(delayBetweenEnemies);
    }
}

void EnemySpawner::SpawnRandomEnemyAcrossRoad() {
    if (!HasObjectsToSpawn()) return;
    const float x = platform::Random::Range(_minSpawnX, _maxSpawnX);
    _candidates.clear();
    for (const Configs::EnemySpawnData& data : *_enemiesSpawnData)
        _candidates.push_back(&data);
    SpawnRandomEnemy(_spawnParent.get(), {x, 0.3f, 0.0f}, _candidates);
}

// The enemy is placed, wired and counted before the events go out, so handlers see it in its final
// state. The template is chosen before that too, so a handler that spawns again may refill
// _candidates.
Enemy* EnemySpawner::SpawnRandomEnemy(platform::Transform* parent, const platform::Vector3& position,
                                      const std::vector<const Configs::EnemySpawnData*>& availableEnemies) {
    Enemy* enemyTemplate = GetRandomEnemyWithWeight(availableEnemies, this);
    if (!enemyTemplate) {
        platform::Log::Error("A wave's enemy has no Enemy component", this);
        return nullptr;
    }
    Enemy* instance = CreateEnemy(*enemyTemplate);
    if (!instance) return nullptr;
    platform::Transform& placement = instance->transform();
    placement.SetParent(parent, false);
    placement.SetLocalPosition(position);
    if (!instance->initialized) InitEnemy(*instance);
    // Marks which count this enemy belongs to; OnEnemyDestroyed compares it with the current
    // round.
    instance->countRound = _countRound;
    ++_enemiesAlive;
    EnemySpawned(instance);
    if (auto* boss = dynamic_cast<EnemyBoss*>(instance)) BossSpawned(boss);
    return instance;
}

// Bosses are copied directly and need no pool manager; any other enemy comes from the pools, and
// without a manager the result is null.
Enemy* EnemySpawner::CreateEnemy(Enemy& enemyTemplate) {
    if (auto* boss = dynamic_cast<EnemyBoss*>(&enemyTemplate)) return &platform::Instantiate(*boss);
    RunnerPoolManager* pools = RunnerPoolManager::Instance();
    if (!pools) {
        platform::Log::Error("There is no RunnerPoolManager to take " + enemyTemplate.gameObject().name() + " from",
                             this);
        return nullptr;
    }
    return pools->GetNewEnemy(enemyTemplate);
}

// Once per enemy object: a pooled enemy that comes back keeps these subscriptions.
void EnemySpawner::InitEnemy(Enemy& enemy) {
    // The handlers stay on the enemy, so they hold object references and look the spawner up at
    // each event instead of keeping a raw pointer to it.
    const platform::ObjRef<EnemySpawner> self(this);
    const platform::ObjRef<Enemy> subject(&enemy);
    enemy.HeadshotHappened += [self](platform::Vector3 position) {
        if (EnemySpawner* spawner = self.get()) spawner->EnemyHeadshotHappened(position);
    };
    // A kill is only relayed. The count drops at Destroyed, so a dead body still in the scene
    // keeps counting.
    enemy.Killed += [self, subject] {
        if (EnemySpawner* spawner = self.get()) spawner->EnemyKilled(subject.get());
    };
    enemy.Destroyed += [self, subject] {
        if (EnemySpawner* spawner = self.get()) spawner->OnEnemyDestroyed(subject.get());
    };
    enemy.XpDropped += [self](XPCollectable* collectable) {
        if (EnemySpawner* spawner = self.get()) spawner->EnemyXpDropped(collectable);
    };
    enemy.initialized = true;
}

// Neither counts the enemy nor stamps its round; SpawnRandomEnemy does both later and skips the
// wiring because the flag is set.
void EnemySpawner::PrepareEnemy(Enemy& enemy) {
    if (!enemy.initialized) InitEnemy(enemy);
}

// With 3 enemies alive in round 0, the count becomes 0 and the round 1; a late removal of one of
// the 3 is then ignored instead of taking the count to -1. EverybodyIsDead is not raised.
void EnemySpawner::ForgetEnemiesInScene() {
    _enemiesAlive = 0;
    ++_countRound;
}

void EnemySpawner::OnEnemyDestroyed(const Enemy* enemy) {
    if (enemy && enemy->countRound != _countRound) return;  // forgotten at a scene reset
    // The count is lowered before the event, so a handler that spawns at once starts from 0.
    // Testing the old value for exactly 1 keeps a count that was already 0 from raising the event
    // again.
    const int before = _enemiesAlive;
    --_enemiesAlive;
    if (before == 1) {
        EverybodyIsDead();
    } else if (_enemiesAlive < 0) {
        platform::Log::Error(
            "Error in enemy counting: destroyed more than spawned by " + std::to_string(_enemiesAlive), this);
    }
}

void EnemySpawner::SpawnRandomGroup() {
    if (!_spawnGroups || _spawnGroups->empty()) {
        platform::Log::Error("There is no spawn groups!", this);
        return;
    }
    const int index = platform::Random::Range(0, static_cast<int>(_spawnGroups->size()));
    SpawnGroup* group = (*_spawnGroups)[static_cast<std::size_t>(index)].get();
    if (!group) return;
    // A pooled copy where there are pools (the game's scene): the level's groups are made while it loads.
    RunnerPoolManager* pools = RunnerPoolManager::Instance();
    SpawnGroup* pooled = pools ? pools->GetNewSpawnGroup(*group, _spawnParent.get()) : nullptr;
    SpawnGroup& copy = pooled ? *pooled : platform::Instantiate(*group, _spawnParent.get());
    // Each enemy becomes a child of its point. A tier without candidates is logged and leaves that
    // point empty, while the rest are still filled.
    for (const platform::ObjRef<SpawnPoint>& ref : copy.SpawnPoints()) {
        if (SpawnPoint* point = ref.get()) SpawnRandomEnemyByTier(point->enemyTier, &point->transform());
    }
    // Assigning and appending reuse the string's storage, where joining temporaries could allocate
    // for each group.
    _logLine.assign("Spawned group: ");
    _logLine += copy.gameObject().name();
    platform::Log::Info(_logLine, this);
}

Enemy* EnemySpawner::SpawnRandomEnemyByTier(int tier, platform::Transform* parent) {
    Enemy* enemy = TrySpawnRandomEnemyByTier(tier, tier, parent);
    if (!enemy) platform::Log::Error("There is no enemies in " + std::to_string(tier) + " tier!", this);
    return enemy;
}

Enemy* EnemySpawner::TrySpawnRandomEnemyByTier(int tierMin, int tierMax, platform::Transform* parent) {
    _candidates.clear();
    if (_enemiesSpawnData) {
        for (const Configs::EnemySpawnData& data : *_enemiesSpawnData) {
            const Enemy* enemy = TemplateEnemy(data);
            // Both ends are inclusive, so SpawnRandomEnemyByTier asks for one exact tier by
            // passing it twice.
            if (enemy && tierMin <= enemy->Tier && enemy->Tier <= tierMax) _candidates.push_back(&data);
        }
    }
    if (_candidates.empty()) return nullptr;
    return SpawnRandomEnemy(parent, platform::math::kZero, _candidates);
}

platform::Routine EnemySpawner::TrySpawnEnemyOnRoadSideRoutine(float minDistance, float maxDistance, int tierMin,
                                                               int tierMax, platform::ObjRef<platform::Transform> spawnPoint,
                                                               float delay, platform::ObjRef<RoadTile> tile,
                                                               int tileLife) {
    // Remembered at the start, because later an empty reference could mean either that no tile was
    // given or that the tile is gone.
    const bool onTile = static_cast<bool>(tile);
    const auto pointGone = [&] {
        return !spawnPoint || (onTile && (!tile || tile->life() != tileLife));
    };
    // Outside its window on either side, the point waits for the road to bring it in: moving towards
    // the hero, points are laid far ahead (the road's front is well beyond any spawn distance) and come
    // within their distance later; with the road still or moving away, they come from behind. A point
    // that never comes in waits until it or its tile is gone.
    while (true) {
        if (pointGone()) co_return;
        const platform::Transform* point = spawnPoint.get();
        const float z = point->position().z;
        // For a window of 10 to 30, a point at 35 or at exactly 10 keeps waiting, and one at 30
        // goes on.
        if (minDistance < z && z <= maxDistance) break;
        co_await platform::WaitForNextFrame();
    }
    co_await platform::WaitForSeconds(delay);
    // Checked again because the wave's list and the tile may have changed during the delay.
    if (!HasObjectsToSpawn() || pointGone()) co_return;
    Enemy* spawned = TrySpawnRandomEnemyByTier(tierMin, tierMax, spawnPoint.get());
    if (!spawned || pointGone()) co_return;
    const platform::ObjRef<Enemy> enemy(spawned);
    // A pooled enemy can return as another spawn while the reference still finds it; the changed
    // life number ends this crossing.
    const int life = spawned->Life();
    const float targetX = platform::Random::Range(_minSpawnX, _maxSpawnX);
    // Crossing, frame by frame; an enemy that dies or leaves the scene on the way stops crossing.
    while (true) {
        Enemy* walker = enemy.get();
        if (!walker || walker->Life() != life || !walker->IsAlive() || !walker->gameObject().activeInHierarchy())
            co_return;
        Core::Movement::ForwardMovement* movement = walker->movement();
        const float x = walker->transform().position().x;
        if (std::fabs(x - targetX) <= 0.1f) {
            // From here the enemy belongs to the spawn parent instead of the road-side point, and
            // walks straight down the road.
            walker->transform().SetParent(_spawnParent.get(), true);
            if (movement) movement->direction = {0.0f, 0.0f, -1.0f};
            co_return;
        }
        // Re-aimed each frame at length 2: with 5 units left to cross the direction is about
        // (1.41, 0, -1.41), with 0.5 left about (0.2, 0, -1.99), so the path straightens near the
        // target.
        if (movement) movement->direction = platform::math::Normalize({targetX - x, 0.0f, -5.0f}) * 2.0f;
        co_await platform::WaitForNextFrame();
    }
}

}  // namespace Game
