/*
 * Checks the lookup of an experience limit by level over a table of curves and levels. Each row
 * sets a curve on a fresh config, asks for one level and compares the result exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Configs/XPListConfig.h"

using Configs::XPListConfig;

namespace {

struct CurveCase {
    std::vector<float> curve;
    int level;
    float expected;
};

class XPListConfigCurve : public ::testing::TestWithParam<CurveCase> {};

}  // namespace

// The level is 1-based and clamped to the list, so 1 gives the first entry, 0 and -5 give it too,
// and 7 on a list of three gives the last.
TEST_P(XPListConfigCurve, GivesTheEntryOfTheLevelClampedToTheList) {
    XPListConfig config;
    config.SetXpLimits(GetParam().curve);
    EXPECT_EQ(config.GetXpForLevel(GetParam().level), GetParam().expected);
}

// The two extreme int values guard the index arithmetic: subtracting 1 from the smallest int
// before clamping would overflow. It is written as -2147483647 - 1 because 2147483648 does not fit
// an int literal. An empty curve has no entry to clamp to and gives the largest finite float for
// whatever level is asked.
INSTANTIATE_TEST_SUITE_P(Levels, XPListConfigCurve,
                         ::testing::Values(CurveCase{{10, 20, 30}, 1, 10}, CurveCase{{10, 20, 30}, 2, 20},
                                           CurveCase{{10, 20, 30}, 3, 30}, CurveCase{{10, 20, 30}, 7, 30},
                                           CurveCase{{10, 20, 30}, 0, 10}, CurveCase{{10, 20, 30}, -5, 10},
                                           CurveCase{{10, 20, 30}, 2147483647, 30},
                                           CurveCase{{10, 20, 30}, -2147483647 - 1, 10},
                                           CurveCase{{}, 1, 3.4028235e38f}, CurveCase{{}, 0, 3.4028235e38f},
                                           CurveCase{{}, 100, 3.4028235e38f}));
