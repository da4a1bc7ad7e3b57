#pragma once
// The endless road: the hero stands still while the road parent scrolls towards it, covered with tiles
// drawn from the current level's list between a front and a back clip distance. New tiles are created at
// the leading edge and announced; tiles that passed the trailing edge are removed.

#include <list>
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
    // Destroys every child of the road parent and forgets the tiles; the road refills itself next frame.
    void ResetRoad();

    void Start() override;
    void Update() override;

    // The live tiles from front (highest z) to back.
    const std::list<platform::ObjRef<RoadTile>>& SpawnedElements() const { return spawnedElements; }

    template <class V>
    void Fields(V& v) {
        v("_roadElements", _roadElements);
        v("_roadParent", _roadParent);
        v("_speed", _speed);
        v("_elementLength", _elementLength);
        v("_frontClip", _frontClip);
        v("_backClip", _backClip);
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
    std::list<platform::ObjRef<RoadTile>> spawnedElements;
    bool _reportedNoTiles = false;  // the missing-tiles warning is given once per tile list
    bool _reportedBadLength = false;
};
