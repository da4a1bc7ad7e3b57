#pragma once
// The endless road: the hero stands still while the road parent scrolls towards it, covered with tiles
// drawn from the current level's list between a front and a back clip distance.

#include <list>
#include <vector>

#include "gameplay/RoadTile.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

class InfinityRoad : public platform::Behaviour {
public:
    // Raised for every tile created.
    platform::Event<RoadTile*> TileSpawned;

    platform::Transform* RoadParent() const { return _roadParent.get(); }
    float Speed() const { return _speed; }

    // The tiles the road draws from while this level runs.
    void SetRoadElements(const std::vector<platform::ObjRef<RoadTile>>& tiles);
    // Destroys every child of the road parent and forgets the tiles; the road refills itself.
    void ResetRoad();

    void Start() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        v("_roadParent", _roadParent);
        v("_speed", _speed);
        v("_elementLength", _elementLength);
        v("_frontClip", _frontClip);
        v("_backClip", _backClip);
    }

private:
    void Move();

    std::vector<platform::ObjRef<RoadTile>> _roadElements;
    platform::ObjRef<platform::Transform> _roadParent;
    float _speed = 5.0f;
    float _elementLength = 40.0f;
    float _frontClip = 100.0f;
    float _backClip = -100.0f;
    std::list<platform::ObjRef<RoadTile>> spawnedElements;
};
