#pragma once
// A charge in the scene: what a weapon fires (a bullet, a shell or a damage volume). For now only the
// placement a weapon's initializer gives each charge; flight, damage and lifetime come with the charges
// themselves.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace Game::Weapon {

class ChargeController : public platform::Behaviour {
public:
    // Moves the charge to a world position.
    virtual void SetStartPosition(const platform::Vector3& position);
    // The launch direction; a bullet flies along it (with its spread), other charges ignore it.
    virtual void SetDirection(const platform::Vector3& /*direction*/) {}

protected:
    ChargeController() = default;
};

}  // namespace Game::Weapon
