#pragma once
// Shows pooled hit effects on its object (an enemy), at most a few within a short window of game time,
// so that a burst of hits does not flood the body with effects. The effects follow the body until their
// timer sends them back to the pool.

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace Game {

class HitEffectsManager : public platform::Behaviour {
public:
    int effectsLimitCount = 2;
    float effectsLimitTime = 0.1f;  // seconds
    // Game times of the effects shown, newest first; it never grows beyond the limit count.
    std::vector<float> spawnedTimes;

    // Room for the times and for the effects on the body, so that an enemy's first hits allocate nothing.
    void Awake() override;
    // An effect of `effectTemplate` at the world position, unless the limit refuses it.
    void TrySpawnEffect(platform::GameObject* effectTemplate, platform::Vector3 effectPosition);
    // Whether one more effect may be shown: false while the maxCount - 1 newest lie within the window
    // (always false below a count of 2). With `clear`, entries past those looked at are dropped.
    bool CheckSpawnTimes(int maxCount, float timeInterval, bool clear);

    std::string TypeName() const override { return "HitEffectsManager"; }
};

}  // namespace Game
