/*
 * Rolls a hit's knockback; the strict comparison means a chance of 0 never succeeds, even on a
 * draw of 0.
 */
#include "Game/Weapon/ChargeData.h"

#include "platform/core/Random.h"

namespace Game::Weapon {

bool ChargeData::RollKnockback(float& value) const {
    const float r = platform::Random::value();
    if (r < _knockbackChance) {
        value = _knockbackPower;
        return true;
    }
    value = 0.0f;
    return false;
}

}  // namespace Game::Weapon
