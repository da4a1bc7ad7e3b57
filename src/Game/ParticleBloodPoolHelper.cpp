/*
 * Reads the road parent once, at Awake: if none is set by then, the particle system keeps the
 * simulation space it has.
 */
#include "Game/ParticleBloodPoolHelper.h"

#include "Game/RuntimeParent.h"
#include "platform/scene/GameObject.h"

namespace Game {

void ParticleBloodPoolHelper::Awake() {
    _particleSystem = GetComponent<platform::ParticleSystem>();
    platform::ParticleSystem* particles = _particleSystem.get();
    if (!particles) return;
    if (platform::Transform* road = RuntimeParent::Instance().roadParent.get()) {
        particles->SetCustomSimulationSpace(road);
    }
}

}  // namespace Game
