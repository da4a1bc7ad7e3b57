/*
 * Damages colliders that enter its trigger and pass the layer check, and accepts only melee charge
 * data.
 */
#include "Game/Weapon/AreaDamageController.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace Game::Weapon {

void AreaDamageController::SetChargeData(const Weapon::ChargeData& chargeData) {
    // Only the pointer is kept, so the data has to outlive its use here. Another kind of data
    // leaves it null, dropping what was set before.
    _chargeData = dynamic_cast<const MeleeChargeData*>(&chargeData);
    if (!_chargeData) {
        platform::Log::Error(gameObject().ToString() + " was given charge data that is no melee charge's",
                             &gameObject());
    }
}

void AreaDamageController::OnDisable() {
    ChargeController::OnDisable();
    ResetState();
}

void AreaDamageController::OnTriggerEnter(platform::Collider& other) {
    if (CheckLayerCollision(other.gameObject())) DoDamage(other, platform::math::kZero);
}

}  // namespace Game::Weapon
