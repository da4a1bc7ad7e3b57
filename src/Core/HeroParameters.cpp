/*
 * Adds one parameter record to another, field by field; a new field needs its own line here or
 * upgrades will skip it.
 */
#include "Core/HeroParameters.h"

namespace Core {

// Set unused fields of an increment to 0: a default-constructed one adds 100 to maxHealth and 1 to
// damageMod.
void HeroParameters::Upgrade(const HeroParameters& upgrade) {
    damageMod += upgrade.damageMod;
    armor += upgrade.armor;
    maxHealth += upgrade.maxHealth;
    movementSpeed += upgrade.movementSpeed;
    regenerationHitDelay += upgrade.regenerationHitDelay;
    regenerationPerSec += upgrade.regenerationPerSec;
}

}  // namespace Core
