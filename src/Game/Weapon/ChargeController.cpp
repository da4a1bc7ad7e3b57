#include "Game/Weapon/ChargeController.h"

#include "platform/scene/Transform.h"

namespace Game::Weapon {

void ChargeController::SetStartPosition(const platform::Vector3& position) {
    transform().SetPosition(position);
}

}  // namespace Game::Weapon
