#include "gameplay/InfinityRoad.h"

#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

void InfinityRoad::SetRoadElements(const std::vector<platform::ObjRef<RoadTile>>& tiles) {
    _roadElements = tiles;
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
}

void InfinityRoad::Update() {
    Move();
    // Trimming and refilling the tiles between the clips follows with the weighted tile list.
}

void InfinityRoad::Move() {
    platform::Transform* parent = _roadParent.get();
    if (!parent) return;
    platform::Vector3 position = parent->position();
    position.z -= platform::Time::deltaTime() * _speed;
    parent->SetPosition(position);
}
