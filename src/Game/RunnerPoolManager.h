#pragma once
// The single owner of the scene's object pools: one pool per enemy template, per effect template and
// per charge template, made on first demand. Every object it hands out has its destroy action replaced
// by a release to its own pool, so the objects' own removal paths recycle them. The game manager takes
// everything back at every scene reset.

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Core/Utils/FreshCopyState.h"
#include "Core/Utils/SimplePool.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class Collectable;
class SpawnGroup;

namespace Game {

class RunnerPoolManager : public platform::Behaviour {
public:
    using Pool = Core::Utils::SimplePool<platform::Transform>;

    // The first manager created in the scene; null when there is none.
    static RunnerPoolManager* Instance();

    // An enemy switched on and resurrected, whose destroy action releases it to its template's pool.
    // TEnemy needs OverrideDestroy(action) and Resurrect().
    template <class TEnemy>
    TEnemy* GetNewEnemy(const TEnemy& enemyTemplate);
    // A copy of the effect switched on, carrying a DestroyAfterSeconds whose destroy action releases it.
    platform::GameObject* GetNewEffect(const platform::GameObject& effectTemplate);
    // A copy of the charge switched on, whose ChargeController's destroy action releases it.
    platform::GameObject* GetNewCharge(const platform::GameObject& chargeTemplate);
    // The same, starting as a fresh copy of the template would (placed, switched on and off as a new copy
    // is), for charges that would otherwise be made per shot.
    platform::GameObject* GetNewChargeAsCopy(const platform::GameObject& chargeTemplate);
    // The same, starting as a fresh copy of the template would (its parts where they were authored, as
    // GetNewChargeAsCopy does), for effects that would otherwise be made per showing (a headshot's popup).
    platform::GameObject* GetNewEffectAsCopy(const platform::GameObject& effectTemplate);
    // A copy of the collectable placed as a fresh copy made under `at` would be (the template's local
    // placement there), moving as authored, whose pick-up and removal timer release it. Null when the
    // template is gone.
    Collectable* GetNewCollectable(const Collectable& collectableTemplate, platform::Transform* at);
    // Enough copies made up front that `count` of the template out at once make nothing new in play.
    void WarmCollectablePool(const Collectable& collectableTemplate, std::size_t count);
    // Enough copies of the enemy made up front that `count` of it out at once make nothing new in play
    // (they wait switched off, set up as a new enemy is, until GetNewEnemy hands them out); `made` sees
    // each new copy before it is put away.
    void WarmEnemyPool(const platform::GameObject& enemyTemplate, std::size_t count,
                       const std::function<void(platform::GameObject&)>& made = {});
    // Enough copies of the charge made up front that `count` of it out at once make nothing new in play.
    void WarmChargePool(const platform::GameObject& chargeTemplate, std::size_t count);
    // Makes the effect pool of this template hold `count` copies, their removal timers harmless while
    // they wait in it.
    void WarmEffectPool(const platform::GameObject& effectTemplate, std::size_t count);
    // A copy of the spawn group switched on under `parent`, placed there as a fresh copy made under it would
    // be (the template's local placement), its points already found. A group stays out for the rest of the
    // level: ReleaseAll takes it back, and anything still standing on its points then but their markers (a
    // boss, which is no pooled enemy) leaves the scene instead of going into the pool with it. Null when the
    // template is gone.
    SpawnGroup* GetNewSpawnGroup(const SpawnGroup& groupTemplate, platform::Transform* parent);
    // Enough copies of the group made up front that `count` of it out at once make nothing new in play.
    void WarmSpawnGroupPool(const SpawnGroup& groupTemplate, std::size_t count);
    // Every handed-out object of every pool back in its pool, then the manager's routines stopped.
    void ReleaseAll();

    std::size_t enemyPoolCount() const { return _enemyPools.size(); }
    // The pools of one kind, in the order they were made (nullptr for a template never asked for).
    const Pool* FindEffectPool(const platform::GameObject& effectTemplate) const;
    const Pool* FindChargePool(const platform::GameObject& chargeTemplate) const;
    const Pool* FindEnemyPool(const platform::GameObject& enemyTemplate) const;
    const Pool* FindCollectablePool(const platform::GameObject& collectableTemplate) const;
    const Pool* FindSpawnGroupPool(const platform::GameObject& groupTemplate) const;

    void Awake() override;
    void OnDestroy() override;

    std::string TypeName() const override { return "RunnerPoolManager"; }

private:
    // Pools by template identity, kept in creation order (the order ReleaseAll walks them).
    class PoolMap {
    public:
        Pool* Find(const platform::GameObject* key) const;
        Pool& Add(const platform::GameObject* key, std::unique_ptr<Pool> pool);
        std::size_t size() const { return _pools.size(); }
        // Every element of every pool, busy or free.
        std::size_t ElementCount() const;
        void ReleaseAll();
        template <class F>
        void ForEachBusy(F&& visit) const {
            for (const std::unique_ptr<Pool>& pool : _pools)
                pool->ForEachBusy(visit);
        }

    private:
        std::vector<std::unique_ptr<Pool>> _pools;
        std::unordered_map<const platform::GameObject*, std::size_t> _index;
    };

    void CheckState() const;
    // The object's DestroyAfterSeconds (added when missing) releases it once this hand-out's delay is over.
    static void ArmRemovalTimer(Pool& pool, platform::GameObject& object);
    Pool& GetPool(const platform::GameObject& objectTemplate, PoolMap& pools);
    // Charges fly under the runtime parent, and shots' effects play there: room there for every charge
    // and effect the pools hold, asked as they grow, so that the most out at once costs no allocation
    // when it is first reached.
    void MakeRoomUnderRuntimeParent();
    // A copy from `pools` by `take`, standing as a fresh copy of `original` does (GetNewChargeAsCopy,
    // GetNewEffectAsCopy): the first copy made is recorded, every reused one is put back to it.
    using Take = platform::GameObject* (RunnerPoolManager::*)(const platform::GameObject&);
    platform::GameObject* TakeAsFreshCopy(const PoolMap& pools, const platform::GameObject& original,
                                          Take take);

    PoolMap _enemyPools;
    PoolMap _effectPools;
    PoolMap _chargePools;
    PoolMap _collectablePools;
    PoolMap _groupPools;
    // How a new copy of each template handed out by GetNewChargeAsCopy or GetNewEffectAsCopy stands, read
    // from its first copy.
    std::unordered_map<const platform::GameObject*, Core::Utils::FreshCopyState> _freshCopies;
    platform::ObjRef<platform::Transform> _runtimeParent;
    std::size_t _roomPromised = 0;  // to _runtimeParent
};

template <class TEnemy>
TEnemy* RunnerPoolManager::GetNewEnemy(const TEnemy& enemyTemplate) {
    CheckState();
    const platform::GameObject& key = enemyTemplate.gameObject();
    Pool* pool = _enemyPools.Find(&key);
    if (!pool) {
        pool = &_enemyPools.Add(&key, std::make_unique<Pool>(enemyTemplate.transform(), &transform()));
    }
    platform::Transform* placement = pool->Get();
    if (!placement) return nullptr;
    auto* enemy = placement->gameObject().template GetComponent<TEnemy>();
    if (!enemy) return nullptr;
    // The action lives on the enemy itself, so the raw pointers it keeps cannot outlive their targets.
    enemy->OverrideDestroy([pool, placement](auto&&...) { pool->Release(*placement); });
    enemy->Resurrect();
    return enemy;
}

}  // namespace Game
