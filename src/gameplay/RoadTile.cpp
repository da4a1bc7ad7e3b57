#include "gameplay/RoadTile.h"

#include <algorithm>
#include <cstddef>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

void RoadTile::RecordFreshState(const RoadTile& madeFrom) {
    _madeFrom = const_cast<RoadTile*>(&madeFrom);
    _parts.clear();
    _components.clear();
    RecordPart(transform());
    // The enemies a point sends onto the road stand under it at first, and what they drop beside them:
    // room for them now, while the copy is made, rather than at its first spawn in play.
    for (const SpawnPoint& spawn : spawnPoints) {
        if (platform::Transform* point = spawn.point.get()) {
            const std::size_t room = static_cast<std::size_t>(point->childCount()) +
                                     2 * static_cast<std::size_t>(std::max(1, spawn.enemyCount));
            point->ReserveChildren(std::max<std::size_t>(8, room));
        }
    }
}

void RoadTile::RecordPart(platform::Transform& part) {
    platform::GameObject& object = part.gameObject();
    _parts.push_back({&part, part.localPosition(), part.localRotation(), part.localScale(), part.childCount(),
                      object.activeSelf()});
    for (const auto& component : object.components()) {
        if (component.get() == &part) continue;
        _components.push_back({component.get(), component->enabledSelf()});
    }
    for (platform::Transform* child : part.children())
        RecordPart(*child);
}

bool RoadTile::RestoreFreshState() {
    if (_parts.empty()) return false;
    for (const PartState& part : _parts) {
        if (!part.transform) return false;
    }
    for (const ComponentState& state : _components) {
        if (!state.component) return false;
    }
    // The root's placement is the road's to set; below it everything goes back as it was made.
    for (std::size_t i = 1; i < _parts.size(); ++i) {
        const PartState& part = _parts[i];
        platform::Transform& t = *part.transform;
        t.SetLocalPosition(part.localPosition);
        t.SetLocalRotation(part.localRotation);
        t.SetLocalScale(part.localScale);
        t.gameObject().SetActive(part.active);
    }
    _parts.front().transform->SetLocalScale(_parts.front().localScale);
    for (const ComponentState& state : _components)
        state.component->SetEnabledSelf(state.enabled);
    return true;
}

void RoadTile::DestroyAttachments() {
    // The copy's own children come first under each part; anything after them was attached later.
    for (const PartState& part : _parts) {
        const platform::Transform* t = part.transform.get();
        if (!t) continue;
        const auto& children = t->children();
        for (std::size_t i = static_cast<std::size_t>(part.childCount); i < children.size(); ++i)
            platform::Destroy(children[i]->gameObject());
    }
}
