#pragma once
// The hero's numeric parameters: base values in the settings, per-level increments of a hero perk,
// and the hero's running total of upgrades.

namespace Core {

struct HeroParameters {
    float damageMod = 1.0f;
    float armor = 0.0f;
    float maxHealth = 100.0f;
    float movementSpeed = 5.0f;
    float regenerationHitDelay = 5.0f;
    float regenerationPerSec = 10.0f;

    // Adds every field of `upgrade` to this record.
    void Upgrade(const HeroParameters& upgrade);

    template <class V>
    void Fields(V& v) {
        v("damageMod", damageMod);
        v("armor", armor);
        v("maxHealth", maxHealth);
        v("movementSpeed", movementSpeed);
        v("regenerationHitDelay", regenerationHitDelay);
        v("regenerationPerSec", regenerationPerSec);
    }
};

}  // namespace Core
