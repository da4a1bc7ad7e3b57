#include <gtest/gtest.h>

#include "Core/HeroParameters.h"

using Core::HeroParameters;

TEST(HeroParameters, StartsWithTheRecordDefaults) {
    const HeroParameters p;
    EXPECT_EQ(p.damageMod, 1.0f);
    EXPECT_EQ(p.armor, 0.0f);
    EXPECT_EQ(p.maxHealth, 100.0f);
    EXPECT_EQ(p.movementSpeed, 5.0f);
    EXPECT_EQ(p.regenerationHitDelay, 5.0f);
    EXPECT_EQ(p.regenerationPerSec, 10.0f);
}

TEST(HeroParameters, UpgradeAddsEveryFieldAndLeavesTheIncrementAlone) {
    HeroParameters total;
    HeroParameters increment{};
    increment.damageMod = 0.5f;
    increment.armor = 0.0f;
    increment.maxHealth = 20.0f;
    increment.movementSpeed = 0.0f;
    increment.regenerationHitDelay = 0.0f;
    increment.regenerationPerSec = 0.0f;
    total.Upgrade(increment);
    EXPECT_EQ(total.damageMod, 1.5f);
    EXPECT_EQ(total.maxHealth, 120.0f);
    EXPECT_EQ(total.armor, 0.0f);
    EXPECT_EQ(total.movementSpeed, 5.0f);
    EXPECT_EQ(total.regenerationHitDelay, 5.0f);
    EXPECT_EQ(total.regenerationPerSec, 10.0f);
    EXPECT_EQ(increment.damageMod, 0.5f);
    EXPECT_EQ(increment.maxHealth, 20.0f);
}

TEST(HeroParameters, UpgradingWithADefaultRecordDoublesTheDefaults) {
    HeroParameters total;
    total.Upgrade(HeroParameters{});
    EXPECT_EQ(total.damageMod, 2.0f);
    EXPECT_EQ(total.armor, 0.0f);
    EXPECT_EQ(total.maxHealth, 200.0f);
    EXPECT_EQ(total.movementSpeed, 10.0f);
    EXPECT_EQ(total.regenerationHitDelay, 10.0f);
    EXPECT_EQ(total.regenerationPerSec, 20.0f);
}
