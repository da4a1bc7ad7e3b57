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
}

void InfinityRoad::ResetRoad() {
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
    spawnedElements.pop_front();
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
        spawnedElements.emplace_front(tile);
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
    RoadTile& copy = platform::Instantiate(*tileTemplate, position, platform::math::kIdentity,
                                           _roadParent.get());
    TileSpawned.Raise(&copy);
    return &copy;
}

void InfinityRoad::RemoveTile(RoadTile& tile) {
    platform::Destroy(tile.gameObject());
}

bool InfinityRoad::IsTileOutsideFrontClip(const platform::Vector3& tilePosition, float threshold) const {
    return tilePosition.z - _elementLength / 2.0f > _frontClip + threshold;
}

bool InfinityRoad::IsTileOutsideEndClip(const platform::Vector3& tilePosition, float threshold) const {
    return tilePosition.z + _elementLength / 2.0f < _backClip - threshold;
}

void InfinityRoad::DropDestroyedEnds() {
    while (!spawnedElements.empty() && !spawnedElements.front())
        spawnedElements.pop_front();
    while (!spawnedElements.empty() && !spawnedElements.back())
        spawnedElements.pop_back();
}
