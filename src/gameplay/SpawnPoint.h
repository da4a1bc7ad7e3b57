#pragma once
// A marker in a spawn group: one enemy of `enemyTier` is placed here. Its visualisation is an authoring aid,
// switched off when the scene starts.

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

class SpawnPoint : public platform::Behaviour {
public:
    platform::ObjRef<platform::GameObject> visualization;
    int enemyTier = 1;

    void Start() override;

    template <class V>
    void Fields(V& v) {
        v("visualization", visualization);
        v("enemyTier", enemyTier);
    }
};
