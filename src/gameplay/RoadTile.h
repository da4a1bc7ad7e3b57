#pragma once
// A road tile template: one stretch of the endless road, with the road-side points where enemies may
// come onto the road. The road keeps the copies it trims for reuse; a copy records its state as made so
// that it comes back as a fresh one.

#include <vector>

#include "platform/assets/FieldLimits.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

class RoadTile : public platform::Behaviour {
public:
    // A road-side spawn point of the tile.
    struct SpawnPoint {
        platform::ObjRef<platform::Transform> point;
        int tierMin = 0;
        int tierMax = 10;
        int waveMin = 3;
        int waveMax = 99;
        float spawnChance = 1.0f;
        float spawnDistance = 15.0f;
        int enemyCount = 1;
        float enemySpawnDelay = 0.5f;

        template <class V>
        void Fields(V& v) {
            v("point", point);
            v("tierMin", tierMin);
            v("tierMax", tierMax);
            v("waveMin", waveMin);
            v("waveMax", waveMax);
            platform::LimitedField(v, "spawnChance", spawnChance, platform::Within(0.0f, 1.0f));
            v("spawnDistance", spawnDistance);
            v("enemyCount", enemyCount);
            v("enemySpawnDelay", enemySpawnDelay);
        }
    };

    std::vector<SpawnPoint> spawnPoints;

    template <class V>
    void Fields(V& v) {
        v("spawnPoints", spawnPoints);
    }

    // Remembers the placement, the active flags and the enabled flags of everything in the copy, as it
    // is right after it was made, and the template it was made from.
    void RecordFreshState(const RoadTile& madeFrom);
    // The template of a copy that recorded its state, else nullptr.
    const RoadTile* madeFrom() const { return _madeFrom.get(); }
    // Puts every part back as recorded, the root excepted (the road places it). False when a part of the
    // copy is gone, or nothing was recorded: such a copy cannot pass for a fresh one.
    bool RestoreFreshState();
    // Destroys what was attached under the copy after it was made (an enemy spawned at one of its points
    // that has not left it yet): destroying the tile would have taken it along.
    void DestroyAttachments();
    // Counts the times the road took the copy away: a routine waiting on one of its points holds the count
    // it saw, and a different one means the point is no longer on that stretch of road (the copy is kept
    // for later, or already lies elsewhere).
    int life() const { return _life; }
    void EndLife() { ++_life; }

private:
    struct PartState {
        platform::ObjRef<platform::Transform> transform;
        platform::Vector3 localPosition;
        platform::Quaternion localRotation;
        platform::Vector3 localScale;
        int childCount = 0;
        bool active = true;
    };
    struct ComponentState {
        platform::ObjRef<platform::Component> component;
        bool enabled = true;
    };
    void RecordPart(platform::Transform& part);

    std::vector<PartState> _parts;  // depth first, the root first
    std::vector<ComponentState> _components;
    platform::ObjRef<RoadTile> _madeFrom;
    int _life = 0;
};
