#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

TEST_F(RandomTest, APointInTheUnitCircleTakesItsXFromTheFirstDraw) {
    // The same seed in every build gives the same point: x from the first draw, y from the second.
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        Random::InitState(seed);
        const float x = Random::value() * 2.0f - 1.0f;
        const float y = Random::value() * 2.0f - 1.0f;
        if (x * x + y * y > 1.0f || x == y) continue;  // a rejected pair draws again
        Random::InitState(seed);
        const auto p = Random::insideUnitCircle();
        EXPECT_EQ(p.x, x) << "seed " << seed;
        EXPECT_EQ(p.y, y) << "seed " << seed;
    }
}

TEST_F(RandomTest, DrawsTheSameSequenceInEveryBuild) {
    // The native and the browser's build run this test: a replay recorded in one plays in the other.
    std::uint64_t digest = 14695981039346656037ull;
    auto add = [&](std::uint32_t bits) {
        digest = (digest ^ bits) * 1099511628211ull;
    };
    auto addFloat = [&](float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        add(bits);
    };
    Random::InitState(2024);
    for (int i = 0; i < 1000; ++i) {
        addFloat(Random::value());
        addFloat(Random::Range(-3.0f, 5.0f));
        add(static_cast<std::uint32_t>(Random::Range(-10, 1000)));
        const auto p = Random::insideUnitCircle();
        addFloat(p.x);
        addFloat(p.y);
    }
    EXPECT_EQ(digest, 0xa0117b6a5d56fed9ull);
}
