#pragma once
// Makes the particle system on its object simulate in the moving road's frame, so that blood on the
// ground travels with the road.

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace Game {

class ParticleBloodPoolHelper : public platform::Behaviour {
public:
    void Awake() override;

    std::string TypeName() const override { return "ParticleBloodPoolHelper"; }

private:
    platform::ObjRef<platform::ParticleSystem> _particleSystem;
};

}  // namespace Game
