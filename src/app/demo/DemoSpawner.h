#pragma once
// Copies a template every `interval` seconds of game time, sends it down the road and lets it expire:
// exercises templates, routines and destruction in the demo scene.

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace app {

class DemoSpawner : public platform::Behaviour {
public:
    platform::ObjRef<platform::GameObject> prefab;
    float interval = 1.0f;
    float lifetime = 3.0f;
    float speed = 4.0f;

    void Start() override;

    template <class V>
    void Fields(V& v) {
        v("prefab", prefab);
        v("interval", interval);
        v("lifetime", lifetime);
        v("speed", speed);
    }

private:
    platform::Routine SpawnLoop();
};

// Moves its object along -z and destroys it after `lifetime` seconds.
class DemoProjectile : public platform::Behaviour {
public:
    float speed = 4.0f;
    float lifetime = 3.0f;

    void Start() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("lifetime", lifetime);
    }

private:
    platform::Routine Expire();
};

}  // namespace app
