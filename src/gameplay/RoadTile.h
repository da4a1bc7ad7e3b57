#pragma once
// A road tile template: one stretch of the endless road, with the road-side points where enemies may
// come onto the road.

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
};
