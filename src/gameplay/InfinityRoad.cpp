#include "gameplay/InfinityRoad.h"

#include <cmath>

#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

void InfinityRoad::SetRoadElements(const std::vector<platform::ObjRef<RoadTile>>& tiles) {
    _roadElements.Fill(tiles);
    _reportedNoTiles = false;
    DropUnusedPools();
    if (_warmCopiesPerTile > 0) WarmTilePools(_warmCopiesPerTile);
}

void InfinityRoad::ResetRoad() {
    for (const platform::ObjRef<RoadTile>& tile : spawnedElements) {
        if (RoadTile* live = tile.get()) RemoveTile(*live);
    }
    if (platform::Transform* parent = _roadParent.get()) {
        const std::vector<platform::Transform*> children = parent->children();
        for (platform::Transform* child : children)
            platform::Destroy(child->gameObject());
    }
    spawnedElements.clear();
}

void InfinityRoad::Start() {
    ResetRoad();
    _roadElements.InitFactors();
}

void InfinityRoad::Update() {
    if (!_roadParent) return;
    if (!(_elementLength > 0.0f)) {
        // Tiles of no length would never cover the stretch between the clips.
        if (!_reportedBadLength) platform::Log::Error("InfinityRoad: elementLength must be above 0", this);
        _reportedBadLength = true;
        return;
    }
    Move();
    DropDestroyedEnds();
    TrimFront();
    TrimEnd();
    FillFront();
    FillEnd();
}

void InfinityRoad::Move() {
    platform::Transform& parent = *_roadParent;
    platform::Vector3 position = parent.position();
    position.z -= platform::Time::deltaTime() * _speed;
    parent.SetPosition(position);
}

void InfinityRoad::TrimFront() {
    if (spawnedElements.empty()) return;
    RoadTile& head = *spawnedElements.front();
    if (!IsTileOutsideFrontClip(head.transform().position(), 0.0f)) return;
    RemoveTile(head);
    spawnedElements.erase(spawnedElements.begin());
}

void InfinityRoad::TrimEnd() {
    if (spawnedElements.empty()) return;
    RoadTile& tail = *spawnedElements.back();
    if (!IsTileOutsideEndClip(tail.transform().position(), 0.0f)) return;
    RemoveTile(tail);
    spawnedElements.pop_back();
}

platform::Vector3 InfinityRoad::FirstTilePosition() const {
    // The road parent keeps scrolling for the whole session, so after a few minutes it lies far outside
    // the clip window. Filling from the parent itself would lay every tile between it and the window (one
    // per element length, hundreds after a long run) only to trim them again one a frame; the first tile
    // goes instead to the point of the parent's grid (the parent's z plus a whole number of element
    // lengths) nearest the middle of the window.
    platform::Vector3 p = _roadParent->position();
    const float middle = (_frontClip + _backClip) / 2.0f;
    p.z = middle + std::remainder(p.z - middle, _elementLength);
    return p;
}

void InfinityRoad::FillFront() {
    platform::Vector3 p = spawnedElements.empty()
                              ? FirstTilePosition()
                              : spawnedElements.front()->transform().position() +
                                    platform::Vector3(0.0f, 0.0f, _elementLength);
    while (!IsTileOutsideFrontClip(p, 0.0f)) {
        RoadTile* tile = SpawnRandomTile(p);
        if (!tile) return;
        spawnedElements.insert(spawnedElements.begin(), tile);
        p.z += _elementLength;
    }
}

void InfinityRoad::FillEnd() {
    platform::Vector3 p = spawnedElements.empty()
                              ? FirstTilePosition()
                              : spawnedElements.back()->transform().position() -
                                    platform::Vector3(0.0f, 0.0f, _elementLength);
    while (!IsTileOutsideEndClip(p, 0.0f)) {
        RoadTile* tile = SpawnRandomTile(p);
        if (!tile) return;
        spawnedElements.emplace_back(tile);
        p.z -= _elementLength;
    }
}

RoadTile* InfinityRoad::SpawnRandomTile(const platform::Vector3& position) {
    RoadTile* tileTemplate = _roadElements.GetRandomElement().get();
    if (!tileTemplate) {
        // A level without tiles (or with a tile template that is gone) leaves the road bare rather than
        // stopping the game; the check is repeated every frame, the warning given once.
        if (!_reportedNoTiles) platform::Log::Warning("The road has no tiles to draw from", this);
        _reportedNoTiles = true;
        return nullptr;
    }
    RoadTile* tile = TakeTile(PoolOf(*tileTemplate), position);
    TileSpawned.Raise(tile);
    return tile;
}

void InfinityRoad::RemoveTile(RoadTile& tile) {
    // Only a copy the road made itself, of a template it still draws, is kept.
    for (TilePool& pool : _pools) {
        if (!pool.source || tile.madeFrom() != pool.source.get()) continue;
        tile.EndLife();
        tile.DestroyAttachments();
        tile.gameObject().SetActive(false);
        tile.transform().SetParent(&PoolHolder(), false);
        pool.kept.emplace_back(&tile);
        pool.keptFrames.push_back(platform::Time::frameCount());
        return;
    }
    platform::Destroy(tile.gameObject());
}

InfinityRoad::TilePool& InfinityRoad::PoolOf(const RoadTile& source) {
    for (TilePool& pool : _pools) {
        if (pool.source.get() == &source) return pool;
    }
    _pools.push_back({});
    _pools.back().source = const_cast<RoadTile*>(&source);
    return _pools.back();
}

RoadTile* InfinityRoad::TakeTile(TilePool& pool, const platform::Vector3& position) {
    const int frame = platform::Time::frameCount();
    // The oldest kept copy put away before this frame: one put away this frame may still count as seen
    // by the camera (the visibility pass has not looked at it switched off yet), and would not hear that
    // it comes into view again.
    for (std::size_t i = 0; i < pool.kept.size(); ++i) {
        if (pool.keptFrames[i] >= frame) continue;
        RoadTile* tile = pool.kept[i].get();
        pool.kept.erase(pool.kept.begin() + static_cast<std::ptrdiff_t>(i));
        pool.keptFrames.erase(pool.keptFrames.begin() + static_cast<std::ptrdiff_t>(i));
        if (!tile) {
            --pool.made;
            --i;
            continue;
        }
        if (!tile->RestoreFreshState()) {
            // A part of it was destroyed from outside: it cannot come back as a fresh copy.
            platform::Destroy(tile->gameObject());
            --pool.made;
            --i;
            continue;
        }
        platform::Transform& t = tile->transform();
        t.SetParent(_roadParent.get(), false);
        t.SetPositionAndRotation(position, platform::math::kIdentity);
        tile->gameObject().SetActive(pool.source->gameObject().activeSelf());
        return tile;
    }
    return &MakeTile(pool, position, _roadParent.get());
}

RoadTile& InfinityRoad::MakeTile(TilePool& pool, const platform::Vector3& position, platform::Transform* parent) {
    RoadTile& copy = platform::Instantiate(*pool.source, position, platform::math::kIdentity, parent);
    copy.RecordFreshState(*pool.source);
    ++pool.made;
    return copy;
}

void InfinityRoad::WarmTilePools(int copies) {
    for (const auto& element : _roadElements.list()) {
        const RoadTile* source = element.value.get();
        if (!source) continue;
        TilePool& pool = PoolOf(*source);
        while (pool.made < static_cast<std::size_t>(copies)) {
            RoadTile& copy = MakeTile(pool, platform::math::kZero, &PoolHolder());
            copy.gameObject().SetActive(false);
            pool.kept.emplace_back(&copy);
            pool.keptFrames.push_back(-1);
        }
    }
}

std::size_t InfinityRoad::keptTileCount() const {
    std::size_t n = 0;
    for (const TilePool& pool : _pools)
        n += pool.kept.size();
    return n;
}

platform::Transform& InfinityRoad::PoolHolder() {
    if (!_poolHolder) {
        platform::GameObject& holder =
            platform::Engine::Current().scene().CreateObject("KeptRoadTiles", &transform());
        holder.SetActive(false);
        _poolHolder = &holder.transform();
    }
    return *_poolHolder;
}

void InfinityRoad::DropUnusedPools() {
    std::erase_if(_pools, [this](const TilePool& pool) {
        bool drawn = false;
        for (const auto& element : _roadElements.list())
            drawn = drawn || element.value.get() == pool.source.get();
        if (drawn && pool.source) return false;
        for (const platform::ObjRef<RoadTile>& tile : pool.kept) {
            if (RoadTile* kept = tile.get()) platform::Destroy(kept->gameObject());
        }
        return true;
    });
}

bool InfinityRoad::IsTileOutsideFrontClip(const platform::Vector3& tilePosition, float threshold) const {
    return tilePosition.z - _elementLength / 2.0f > _frontClip + threshold;
}

bool InfinityRoad::IsTileOutsideEndClip(const platform::Vector3& tilePosition, float threshold) const {
    return tilePosition.z + _elementLength / 2.0f < _backClip - threshold;
}

void InfinityRoad::DropDestroyedEnds() {
    while (!spawnedElements.empty() && !spawnedElements.front())
        spawnedElements.erase(spawnedElements.begin());
    while (!spawnedElements.empty() && !spawnedElements.back())
        spawnedElements.pop_back();
}
