#include "Game/RunnerPoolManager.h"

#include <string>

#include "Core/Utils/DestroyAfterSeconds.h"
#include "Core/Utils/FreshCopyState.h"
#include "Core/Utils/TarvoUtils.h"
#include "Game/RuntimeParent.h"
#include "Game/Weapon/ChargeController.h"
#include "gameplay/Collectable.h"
#include "gameplay/SpawnGroup.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Singleton.h"

namespace Game {

using PoolManagerRegistry = platform::Singleton<RunnerPoolManager>;

namespace {
// Past this many enemy templates something is creating templates at run time.
constexpr std::size_t kEnemyPoolWarningCount = 16;

// What stands on a group's point in play: the enemy placed there and the orb it drops where it stood, with
// a margin.
constexpr std::size_t kRoomOnAGroupPoint = 4;

// A group copy as it stands when made, switched on: its points found (the same ones its first use would
// find) and room on each for what play puts there.
void PrepareGroupCopy(SpawnGroup& group) {
    for (const platform::ObjRef<SpawnPoint>& ref : group.SpawnPoints()) {
        if (SpawnPoint* point = ref.get())
            point->transform().ReserveChildren(point->transform().children().size() + kRoomOnAGroupPoint);
    }
}
}  // namespace

RunnerPoolManager* RunnerPoolManager::Instance() {
    return PoolManagerRegistry::Instance();
}

void RunnerPoolManager::Awake() {
    PoolManagerRegistry::Register(*this, "there is more than one instance of RunnerPoolManager");
}

void RunnerPoolManager::OnDestroy() {
    PoolManagerRegistry::Unregister(*this);
}

void RunnerPoolManager::CheckState() const {
    if (_enemyPools.size() >= kEnemyPoolWarningCount) {
        platform::Log::Error("Runner has " + std::to_string(_enemyPools.size()) +
                                 " enemy pools, looks like something went wrong",
                             this);
    }
}

RunnerPoolManager::Pool& RunnerPoolManager::GetPool(const platform::GameObject& objectTemplate,
                                                    PoolMap& pools) {
    CheckState();
    if (Pool* pool = pools.Find(&objectTemplate)) return *pool;
    return pools.Add(&objectTemplate, std::make_unique<Pool>(objectTemplate.transform(), &transform()));
}

void RunnerPoolManager::ArmRemovalTimer(Pool& pool, platform::GameObject& object) {
    auto& timer = Core::Utils::TarvoUtils::GetOrAddComponent<Core::Utils::DestroyAfterSeconds>(object);
    // Every switch-on starts one more timer, and an effect is switched off and on again with the pooled
    // enemy it sits under, or is taken back early with the pools: only a timer of this use, once this
    // use's delay is over, returns it, and only while it is still out.
    Pool* own = &pool;
    const float due = platform::Time::time() + timer.delay;
    timer.OverrideDestroy([own, due](platform::GameObject& target) {
        if (platform::Time::time() + 1e-3f < due || own->IsFree(target.transform())) return;
        own->Release(target.transform());
    });
}

platform::GameObject* RunnerPoolManager::GetNewEffect(const platform::GameObject& effectTemplate) {
    Pool& pool = GetPool(effectTemplate, _effectPools);
    const std::size_t held = pool.busyCount() + pool.freeCount();
    platform::Transform* placement = pool.Get();
    if (!placement) return nullptr;
    if (pool.busyCount() + pool.freeCount() > held) MakeRoomUnderRuntimeParent();
    ArmRemovalTimer(pool, placement->gameObject());
    return &placement->gameObject();
}

platform::GameObject* RunnerPoolManager::GetNewEffectAsCopy(const platform::GameObject& effectTemplate) {
    return TakeAsFreshCopy(_effectPools, effectTemplate, &RunnerPoolManager::GetNewEffect);
}

platform::GameObject* RunnerPoolManager::TakeAsFreshCopy(const PoolMap& pools,
                                                         const platform::GameObject& original, Take take) {
    const Pool* known = pools.Find(&original);
    const std::size_t held = known ? known->busyCount() + known->freeCount() : 0;
    platform::GameObject* copy = (this->*take)(original);
    if (!copy) return nullptr;
    const Pool& pool = *pools.Find(&original);
    Core::Utils::FreshCopyState& fresh = _freshCopies[&original];
    if (pool.busyCount() + pool.freeCount() > held) {
        // Made just now: this is how every copy of the template starts.
        if (!fresh.recorded()) fresh.Record(copy->transform());
    } else {
        fresh.Restore(copy->transform());
    }
    return copy;
}

Collectable* RunnerPoolManager::GetNewCollectable(const Collectable& collectableTemplate, platform::Transform* at) {
    Pool& pool = GetPool(collectableTemplate.gameObject(), _collectablePools);
    platform::Transform* placement = pool.Get();
    if (!placement) return nullptr;
    auto* collectable = placement->gameObject().GetComponent<Collectable>();
    if (!collectable) return nullptr;
    placement->SetParent(at, false);
    placement->SetLocalPlacement(collectableTemplate.transform());
    collectable->SetMagnetTarget(nullptr);
    const auto* freshMovement = collectableTemplate.GetComponent<Core::Movement::ForwardMovement>();
    if (Core::Movement::ForwardMovement* movement = collectable->movement(); movement && freshMovement)
        movement->Restart(*freshMovement);
    if (collectable->GetComponent<Core::Utils::DestroyAfterSeconds>()) ArmRemovalTimer(pool, placement->gameObject());
    Pool* own = &pool;
    collectable->OverrideDestroy([own, placement](Collectable&) {
        if (own->IsBusy(*placement)) own->Release(*placement);
    });
    return collectable;
}

void RunnerPoolManager::WarmCollectablePool(const Collectable& collectableTemplate, std::size_t count) {
    Pool& pool = GetPool(collectableTemplate.gameObject(), _collectablePools);
    // A copy's removal timer starts as it is made: it must not destroy the copy waiting in the pool.
    pool.Warm(count, [&pool](platform::Transform& copy) {
        if (copy.gameObject().GetComponent<Core::Utils::DestroyAfterSeconds>()) ArmRemovalTimer(pool, copy.gameObject());
    });
}

void RunnerPoolManager::WarmEnemyPool(const platform::GameObject& enemyTemplate, std::size_t count,
                                      const std::function<void(platform::GameObject&)>& made) {
    Pool* pool = _enemyPools.Find(&enemyTemplate);
    if (!pool) pool = &_enemyPools.Add(&enemyTemplate, std::make_unique<Pool>(enemyTemplate.transform(), &transform()));
    pool->Warm(count, [&made](platform::Transform& copy) {
        if (made) made(copy.gameObject());
    });
}

void RunnerPoolManager::WarmEffectPool(const platform::GameObject& effectTemplate, std::size_t count) {
    Pool& pool = GetPool(effectTemplate, _effectPools);
    // The first copy as made is how any copy of it starts, should it be handed out by GetNewEffectAsCopy.
    Core::Utils::FreshCopyState& fresh = _freshCopies[&effectTemplate];
    pool.Warm(count, [&pool, &fresh](platform::Transform& copy) {
        ArmRemovalTimer(pool, copy.gameObject());
        if (!fresh.recorded()) fresh.Record(copy);
    });
    MakeRoomUnderRuntimeParent();
}

void RunnerPoolManager::WarmChargePool(const platform::GameObject& chargeTemplate, std::size_t count) {
    GetPool(chargeTemplate, _chargePools).Warm(count);
    MakeRoomUnderRuntimeParent();
}

void RunnerPoolManager::MakeRoomUnderRuntimeParent() {
    platform::Transform& runtime = RuntimeParent::Instance().transform();
    if (_runtimeParent.get() != &runtime) {
        _runtimeParent = &runtime;
        _roomPromised = 0;
    }
    const std::size_t elements = _chargePools.ElementCount() + _effectPools.ElementCount();
    if (elements <= _roomPromised) return;
    runtime.PromiseChildren(elements - _roomPromised);
    _roomPromised = elements;
}

platform::GameObject* RunnerPoolManager::GetNewCharge(const platform::GameObject& chargeTemplate) {
    Pool& pool = GetPool(chargeTemplate, _chargePools);
    const std::size_t held = pool.busyCount() + pool.freeCount();
    platform::Transform* placement = pool.Get();
    if (!placement) return nullptr;
    if (pool.busyCount() + pool.freeCount() > held) MakeRoomUnderRuntimeParent();
    platform::GameObject& charge = placement->gameObject();
    if (auto* controller = charge.GetComponent<Weapon::ChargeController>()) {
        // Both pointers stay valid as long as the action: it lives on the charge itself.
        Pool* own = &pool;
        controller->OverrideDestroy([own, placement](platform::GameObject&) { own->Release(*placement); });
    }
    return &charge;
}

platform::GameObject* RunnerPoolManager::GetNewChargeAsCopy(const platform::GameObject& chargeTemplate) {
    return TakeAsFreshCopy(_chargePools, chargeTemplate, &RunnerPoolManager::GetNewCharge);
}

SpawnGroup* RunnerPoolManager::GetNewSpawnGroup(const SpawnGroup& groupTemplate, platform::Transform* parent) {
    Pool& pool = GetPool(groupTemplate.gameObject(), _groupPools);
    platform::Transform* placement = pool.Get();
    if (!placement) return nullptr;
    auto* group = placement->gameObject().GetComponent<SpawnGroup>();
    if (!group) return nullptr;
    placement->SetParent(parent, false);
    placement->SetLocalPlacement(groupTemplate.transform());
    PrepareGroupCopy(*group);
    return group;
}

void RunnerPoolManager::WarmSpawnGroupPool(const SpawnGroup& groupTemplate, std::size_t count) {
    GetPool(groupTemplate.gameObject(), _groupPools).Warm(count, [](platform::Transform& copy) {
        if (auto* group = copy.gameObject().GetComponent<SpawnGroup>()) PrepareGroupCopy(*group);
    });
}

void RunnerPoolManager::ReleaseAll() {
    _enemyPools.ReleaseAll();
    _effectPools.ReleaseAll();
    _chargePools.ReleaseAll();
    _collectablePools.ReleaseAll();
    // The pooled enemies and orbs have left the groups' points by now; whatever else still stands on a
    // point but its own marker was put there in play (a boss, an orb made for the occasion) and leaves the
    // scene, as it would have with the level's parents, instead of waiting in the pool on the group.
    _groupPools.ForEachBusy([](platform::Transform& placement) {
        auto* group = placement.gameObject().GetComponent<SpawnGroup>();
        if (!group) return;
        for (const platform::ObjRef<SpawnPoint>& ref : group->SpawnPoints()) {
            SpawnPoint* point = ref.get();
            if (!point) continue;
            const std::vector<platform::Transform*>& standing = point->transform().children();
            for (std::size_t i = standing.size(); i-- > 0;) {
                platform::GameObject& stray = standing[i]->gameObject();
                if (&stray == point->visualization.get()) continue;
                stray.transform().SetParent(nullptr, true);
                platform::Destroy(stray);
            }
        }
    });
    _groupPools.ReleaseAll();
    StopAllRoutines();
}

const RunnerPoolManager::Pool* RunnerPoolManager::FindEffectPool(const platform::GameObject& t) const {
    return _effectPools.Find(&t);
}
const RunnerPoolManager::Pool* RunnerPoolManager::FindChargePool(const platform::GameObject& t) const {
    return _chargePools.Find(&t);
}
const RunnerPoolManager::Pool* RunnerPoolManager::FindCollectablePool(const platform::GameObject& t) const {
    return _collectablePools.Find(&t);
}
const RunnerPoolManager::Pool* RunnerPoolManager::FindSpawnGroupPool(const platform::GameObject& t) const {
    return _groupPools.Find(&t);
}
const RunnerPoolManager::Pool* RunnerPoolManager::FindEnemyPool(const platform::GameObject& t) const {
    return _enemyPools.Find(&t);
}

RunnerPoolManager::Pool* RunnerPoolManager::PoolMap::Find(const platform::GameObject* key) const {
    const auto found = _index.find(key);
    return found == _index.end() ? nullptr : _pools[found->second].get();
}

RunnerPoolManager::Pool& RunnerPoolManager::PoolMap::Add(const platform::GameObject* key,
                                                         std::unique_ptr<Pool> pool) {
    _index.emplace(key, _pools.size());
    _pools.push_back(std::move(pool));
    return *_pools.back();
}

std::size_t RunnerPoolManager::PoolMap::ElementCount() const {
    std::size_t count = 0;
    for (const std::unique_ptr<Pool>& pool : _pools)
        count += pool->busyCount() + pool->freeCount();
    return count;
}

void RunnerPoolManager::PoolMap::ReleaseAll() {
    for (const auto& pool : _pools)
        pool->ReleaseAll();
}

}  // namespace Game
