/*
 * Checks the record of hero statistics: its default values and the upgrade that adds one record to
 * another field by field. The helper compares all six fields at once, so a field that an upgrade
 * skips or changes by mistake shows up. The comparisons are exact, which works because the sums
 * used here have no rounding.
 */
#include <gtest/gtest.h>

#include "Core/HeroParameters.h"

using Core::HeroParameters;

namespace {

// Every field of `p`, in the record's order.
void ExpectFields(const HeroParameters& p, float damageMod, float armor, float maxHealth, float movementSpeed,
                  float regenerationHitDelay, float regenerationPerSec) {
    EXPECT_EQ(p.damageMod, damageMod);
    EXPECT_EQ(p.armor, armor);
    EXPECT_EQ(p.maxHealth, maxHealth);
    EXPECT_EQ(p.movementSpeed, movementSpeed);
    EXPECT_EQ(p.regenerationHitDelay, regenerationHitDelay);
    EXPECT_EQ(p.regenerationPerSec, regenerationPerSec);
}

}  // namespace

TEST(HeroParameters, StartsWithTheRecordDefaults) {
    ExpectFields(HeroParameters{}, 1.0f, 0.0f, 100.0f, 5.0f, 5.0f, 10.0f);
}

TEST(HeroParameters, UpgradeAddsEveryFieldAndLeavesTheIncrementAlone) {
    HeroParameters total;
    // A default record is not neutral: it carries 100 health, 5 speed and so on. Every field is
    // therefore set by hand, and those that should add nothing are set to 0.
    HeroParameters increment{};
    increment.damageMod = 0.5f;
    increment.armor = 0.0f;
    increment.maxHealth = 20.0f;
    increment.movementSpeed = 0.0f;
    increment.regenerationHitDelay = 0.0f;
    increment.regenerationPerSec = 0.0f;
    total.Upgrade(increment);
    // Only the two non-zero increments show: 1 + 0.5 damage and 100 + 20 health.
    ExpectFields(total, 1.5f, 0.0f, 120.0f, 5.0f, 5.0f, 10.0f);
    EXPECT_EQ(increment.damageMod, 0.5f);
    EXPECT_EQ(increment.maxHealth, 20.0f);
}

TEST(HeroParameters, UpgradingWithADefaultRecordDoublesTheDefaults) {
    HeroParameters total;
    // Adding the defaults to themselves gives 2, 200, 10, 10 and 20, while armor stays 0 because
    // its default is 0. The regeneration delay is summed like the rest, so it grows from 5 to 10.
    total.Upgrade(HeroParameters{});
    ExpectFields(total, 2.0f, 0.0f, 200.0f, 10.0f, 10.0f, 20.0f);
}
