#include "Core/Utils/RandomList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Core::Utils {
namespace {

class RandomListTest : public ::testing::Test {
protected:
    RandomListTest() { platform::Log::SetConsoleEnabled(false); }
    ~RandomListTest() override {
        platform::Random::ClearScript();
        platform::Log::SetConsoleEnabled(true);
    }

    static std::vector<float> Weights(const RandomList<int>& list) {
        std::vector<float> weights;
        for (const auto& element : list.list())
            weights.push_back(element.weight);
        return weights;
    }

    platform::CaptureLogSink log;
};

TEST_F(RandomListTest, InitFactorsRaisesTheChangeFactorToTheEntriesLessOne) {
    struct Case {
        int entries;
        float factor;
        float decrease;
    };
    for (const Case c : {Case{3, 1.2f, 1.44f}, Case{1, 1.2f, 1.0f}, Case{0, 1.2f, 1.0f / 1.2f}, Case{5, 2.0f, 16.0f}}) {
        RandomList<int> list(true, c.factor);
        list.Fill(std::vector<int>(static_cast<std::size_t>(c.entries), 7));
        list.InitFactors();
        EXPECT_FLOAT_EQ(list.decreaseFactor(), c.decrease) << c.entries << " entries";
        EXPECT_FLOAT_EQ(list.increaseFactor(), c.factor) << c.entries << " entries";
    }
}

// Weights after a run of scripted draws: r picks the entry whose share of the running sum it falls in.
TEST_F(RandomListTest, WeightsAdaptAfterEachDraw) {
    struct Case {
        const char* name;
        bool smooth;
        std::vector<float> draws;
        std::vector<int> picked;
        std::vector<float> weights;
    };
    const std::vector<Case> cases{
        // Entry 0 drawn (r = 0): divided by 1.2^2, the others multiplied by 1.2; the product stays 1.
        {"smooth, first entry", true, {0.0f}, {10}, {1.0f / 1.44f, 1.2f, 1.2f}},
        // r = 0.5 lies in the second third: entries before and after it grow alike.
        {"smooth, middle entry", true, {0.5f}, {20}, {1.2f, 1.0f / 1.44f, 1.2f}},
        // Without smooth decrease the drawn entry goes back to 1 and the others keep growing.
        {"reset, same entry twice", false, {0.0f, 0.0f}, {10, 10}, {1.0f, 1.44f, 1.44f}},
        // After one draw of entry 0 the weights are 1, 1.2, 1.2 (sum 3.4): r = 0.3 is past 1/3.4 = 0.294.
        {"reset, shares follow weights", false, {0.0f, 0.3f}, {10, 20}, {1.2f, 1.0f, 1.44f}},
        {"reset, last entry", false, {1.0f}, {30}, {1.2f, 1.2f, 1.0f}},
    };
    for (const Case& c : cases) {
        RandomList<int> list(c.smooth, 1.2f);
        list.Fill(std::vector<int>{10, 20, 30});
        list.InitFactors();
        std::vector<int> picked;
        for (float r : c.draws) {
            platform::Random::Script({r});
            picked.push_back(list.GetRandomElement());
        }
        EXPECT_EQ(picked, c.picked) << c.name;
        const std::vector<float> weights = Weights(list);
        ASSERT_EQ(weights.size(), c.weights.size()) << c.name;
        for (std::size_t i = 0; i < weights.size(); ++i)
            EXPECT_FLOAT_EQ(weights[i], c.weights[i]) << c.name << ", entry " << i;
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(RandomListTest, AnEntryNotDrawnCompoundsByTheFactorInFloats) {
    RandomList<int> list;
    list.Fill(std::vector<int>{1, 2});
    list.InitFactors();
    float expected = 1.0f;
    for (int k = 0; k < 20; ++k) {
        platform::Random::Script({0.0f});
        ASSERT_EQ(list.GetRandomElement(), 1);
        expected *= 1.2f;
    }
    EXPECT_EQ(Weights(list), (std::vector<float>{1.0f, expected}));
}

TEST_F(RandomListTest, BeforeInitFactorsDrawsAreUniformAndWeightsStayAtOne) {
    for (bool smooth : {false, true}) {
        RandomList<int> list(smooth, 1.2f);
        list.Fill(std::vector<int>{1, 2, 3, 4});
        for (float r : {0.1f, 0.3f, 0.6f, 0.9f}) {
            platform::Random::Script({r});
            list.GetRandomElement();
        }
        EXPECT_EQ(Weights(list), (std::vector<float>(4, 1.0f))) << (smooth ? "smooth" : "reset");
    }
}

TEST_F(RandomListTest, AOneEntryListAlwaysGivesItAndKeepsItsWeightAtOne) {
    RandomList<std::string> list(true, 1.5f);
    list.Fill(std::vector<std::string>{"only"});
    list.InitFactors();
    for (float r : {0.0f, 0.5f, 1.0f}) {
        platform::Random::Script({r});
        EXPECT_EQ(list.GetRandomElement(), "only");
    }
    EXPECT_EQ(list.list()[0].weight, 1.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(RandomListTest, FillReplacesTheEntriesWithWeightOne) {
    RandomList<int> list;
    list.Fill(std::vector<int>{1, 2});
    list.InitFactors();
    platform::Random::Script({0.0f, 0.0f});
    list.GetRandomElement();
    list.GetRandomElement();
    list.Fill(std::vector<int>{5, 6, 7});
    EXPECT_EQ(Weights(list), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(list.list()[2].value, 7);
    list.Fill(std::vector<int>{});
    EXPECT_TRUE(list.empty());
}

// Twelve entries of weight 1: the shares 1/12 add up to a little less than 1 in floats, so r = 1 lies past
// every running sum and the last entry is taken with an error; every entry has grown, none was reset.
TEST_F(RandomListTest, WhenRoundingLeavesNoChoiceTheLastEntryIsTakenWithAnError) {
    RandomList<int> list;
    list.Fill(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    float total = 0.0f;
    for (int i = 0; i < 12; ++i)
        total += 1.0f / 12.0f;
    ASSERT_LT(total, 1.0f) << "the fixture needs a sum that rounds below 1";
    list.InitFactors();
    platform::Random::Script({1.0f});
    EXPECT_EQ(list.GetRandomElement(), 11);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{"calculations failed"});
    EXPECT_EQ(Weights(list), std::vector<float>(12, 1.2f));
}

// Shares that add up to exactly 1: r = 1 belongs to the last entry, a regular draw without any error.
TEST_F(RandomListTest, RExactlyOneDrawsTheLastEntryWhenTheSharesAddUpToOne) {
    RandomList<int> list;
    list.Fill(std::vector<int>{0, 1, 2, 3});
    list.InitFactors();
    platform::Random::Script({1.0f});
    EXPECT_EQ(list.GetRandomElement(), 3);
    EXPECT_EQ(Weights(list), (std::vector<float>{1.2f, 1.2f, 1.2f, 1.0f}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
}  // namespace Core::Utils
