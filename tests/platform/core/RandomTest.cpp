#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Random.h"

using platform::Random;

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(42); }
    void TearDown() override { Random::ClearScript(); }
};

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
    std::vector<float> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(Random::value());
    Random::InitState(42);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Random::value(), first[static_cast<std::size_t>(i)]);
    Random::InitState(43);
    EXPECT_NE(Random::value(), first[0]);
}

TEST_F(RandomTest, DrawsStayInTheirRanges) {
    std::set<int> ints;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        ints.insert(Random::Range(3, 7));
        const auto p = Random::insideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5, 6}));  // the upper end never comes up
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST_F(RandomTest, ScriptedValuesComeFirstAndReachBothEnds) {
    Random::Script({0.0f, 1.0f, 1.0f, 0.5f, 0.25f, 0.75f});
    EXPECT_EQ(Random::value(), 0.0f);
    EXPECT_EQ(Random::Range(2.0f, 4.0f), 4.0f);  // float ranges include the upper end
    EXPECT_EQ(Random::Range(0, 4), 3);           // int ranges never reach it: r = 1 gives the last
    EXPECT_EQ(Random::Range(0, 4), 2);
    const auto p = Random::insideUnitCircle();
    EXPECT_FLOAT_EQ(p.x, -0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_EQ(Random::ScriptedRemaining(), 0u);
}
