#pragma once
// The endless road: the hero stands still while the road parent scrolls towards it, covered with tiles
// drawn from the current level's list between a front and a back clip distance. New tiles are laid at
// the leading edge and announced; tiles that passed the trailing edge are removed. A removed tile is kept,
// switched off, in a pool of its template and comes back as a fresh copy when that template is drawn
// again, so a road in steady play makes no objects.

#include <cstddef>
#include <vector>

#include "Core/Utils/RandomList.h"
#include "gameplay/RoadTile.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

class InfinityRoad : public platform::Behaviour {
public:
    // Raised for every tile created, once it sits in place under the road parent.
    platform::Event<RoadTile*> TileSpawned;

    platform::Transform* RoadParent() const { return _roadParent.get(); }
    float Speed() const { return _speed; }

    // The tiles the road draws from while this level runs.
    void SetRoadElements(const std::vector<platform::ObjRef<RoadTile>>& tiles);
    // Destroys every child of the road parent and forgets the tiles (they go back to their pools); the road
    // refills itself next frame.
    void ResetRoad();
    // Makes copies of every tile template now, so that each has `copies` live or kept: the draws of a
    // level then come from the pools. Tiles beyond that are made when the draws need them, and kept.
    void WarmTilePools(int copies);
    // Copies kept for reuse, over every template.
    std::size_t keptTileCount() const;

    void Start() override;
    void Update() override;

    // The live tiles from front (highest z) to back.
    const std::vector<platform::ObjRef<RoadTile>>& SpawnedElements() const { return spawnedElements; }

    template <class V>
    void Fields(V& v) {
        v("_roadElements", _roadElements);
        v("_roadParent", _roadParent);
        v("_speed", _speed);
        v("_elementLength", _elementLength);
        v("_frontClip", _frontClip);
        v("_backClip", _backClip);
        v("_warmCopiesPerTile", _warmCopiesPerTile);
    }

private:
    void Move();
    void TrimFront();
    void TrimEnd();
    // Where the fill of an empty road starts.
    platform::Vector3 FirstTilePosition() const;
    void FillFront();
    void FillEnd();
    // A copy of a drawn template at p under the road parent; null when there is nothing to draw from.
    RoadTile* SpawnRandomTile(const platform::Vector3& position);
    void RemoveTile(RoadTile& tile);

    // The copies of one template the road has made and may lay again.
    struct TilePool {
        platform::ObjRef<RoadTile> source;
        std::vector<platform::ObjRef<RoadTile>> kept;  // switched off, under the holder
        std::vector<int> keptFrames;                   // the frame each was put away on
        std::size_t made = 0;                          // copies made for this template, live or kept
    };
    TilePool& PoolOf(const RoadTile& source);
    // A kept copy of the pool's template back at p, or a new one.
    RoadTile* TakeTile(TilePool& pool, const platform::Vector3& position);
    RoadTile& MakeTile(TilePool& pool, const platform::Vector3& position, platform::Transform* parent);
    platform::Transform& PoolHolder();
    // Pools of templates the current list no longer draws are destroyed with their copies.
    void DropUnusedPools();
    bool IsTileOutsideFrontClip(const platform::Vector3& tilePosition, float threshold) const;
    bool IsTileOutsideEndClip(const platform::Vector3& tilePosition, float threshold) const;
    // Tiles destroyed from outside leave the ends of the list before the road measures from them.
    void DropDestroyedEnds();

    Core::Utils::RandomList<platform::ObjRef<RoadTile>> _roadElements;
    platform::ObjRef<platform::Transform> _roadParent;
    float _speed = 5.0f;
    float _elementLength = 40.0f;
    float _frontClip = 100.0f;
    float _backClip = -100.0f;
    // Copies of every tile of a level made when the level sets its tiles (WarmTilePools); 0 makes them
    // only as the draws ask for them.
    int _warmCopiesPerTile = 0;
    std::vector<platform::ObjRef<RoadTile>> spawnedElements;  // a handful: kept storage, no nodes
    std::vector<TilePool> _pools;
    platform::ObjRef<platform::Transform> _poolHolder;
    bool _reportedNoTiles = false;  // the missing-tiles warning is given once per tile list
    bool _reportedBadLength = false;
};
