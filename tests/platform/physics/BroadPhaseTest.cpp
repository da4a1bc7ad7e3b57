// The broad phase against the plain way: every pair of boxes, at least one a trigger's, held to each
// other directly. Seeded crowds chosen to trip the grid walk: many boxes in one cell (whose entries
// spill into chunks), triggers long enough to cover several cells (so a neighbour is met more than
// once), boxes too large for the grid, a trigger the grid never placed, and crowds that move between
// look-ups, as a wave does between steps, one of them to a placement that is not a number.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/QueryGrid.h"

namespace platform::testing {
namespace {

using Pair = std::pair<std::uint32_t, std::uint32_t>;

struct Crowd {
    const char* name;
    int count;
    float triggerShare;  // of the boxes
    Vector3 region;      // boxes are scattered in [0, region]
    float size;          // a box is up to this across, on each axis
    float longShare;     // boxes stretched along z, over several cells
    int large;           // boxes wider than the grid takes
    float cellSize;
    bool unplacedTrigger;  // one trigger is left out of the grid
};

class BroadPhaseTest : public ::testing::TestWithParam<Crowd> {
protected:
    std::vector<Pair> Plain() const {
        std::vector<Pair> pairs;
        for (std::uint32_t a = 0; a < boxes.size(); ++a) {
            for (std::uint32_t b = a + 1; b < boxes.size(); ++b) {
                if ((triggers[a] || triggers[b]) && boxes[a].Overlaps(boxes[b])) pairs.emplace_back(a, b);
            }
        }
        return pairs;
    }
    Aabb RandomBox(std::mt19937& random, const Crowd& crowd) const {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const Vector3 at(unit(random) * crowd.region.x, unit(random) * crowd.region.y, unit(random) * crowd.region.z);
        Vector3 half(unit(random) * crowd.size * 0.5f, unit(random) * crowd.size * 0.5f,
                     unit(random) * crowd.size * 0.5f);
        if (unit(random) < crowd.longShare) half.z += crowd.cellSize * 2.5f;
        return Aabb{at - half, at + half};
    }

    std::vector<Aabb> boxes;
    std::vector<std::uint8_t> triggers;
};

TEST_P(BroadPhaseTest, FindsEachOverlappingPairWithATriggerOnceAsAPlainComparisonDoes) {
    const Crowd& crowd = GetParam();
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < crowd.count; ++i) {
        boxes.push_back(RandomBox(random, crowd));
        triggers.push_back(unit(random) < crowd.triggerShare ? 1 : 0);
    }
    for (int i = 0; i < crowd.large; ++i) {
        // Flat enough that some lie above or below most of the crowd.
        const float y = unit(random) * (crowd.region.y + 2.0f * crowd.cellSize) - crowd.cellSize;
        const Vector3 at(unit(random) * crowd.region.x, y, unit(random) * crowd.region.z);
        const Vector3 half(crowd.cellSize * 3.0f, crowd.cellSize * 0.75f, crowd.cellSize * 3.0f);
        boxes.push_back(Aabb{at - half, at + half});
        triggers.push_back(i % 2 == 0 ? 1 : 0);
    }
    const std::uint32_t unplaced = crowd.unplacedTrigger ? static_cast<std::uint32_t>(crowd.count / 2) : ~0u;
    if (crowd.unplacedTrigger) triggers[unplaced] = 1;

    QueryGrid grid;
    grid.Reset(crowd.cellSize);
    BroadPhase broadPhase;
    broadPhase.Reserve(boxes.size());
    std::vector<Pair> pairs;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            if (i != unplaced) grid.Update(i, boxes[i]);
        }
        broadPhase.FindPairs(grid, boxes, triggers, pairs);
        for (const Pair& pair : pairs)
            EXPECT_LT(pair.first, pair.second);
        std::sort(pairs.begin(), pairs.end());
        EXPECT_EQ(pairs, Plain());  // a pair met twice would show here as one too many
        // The crowd moves on: most boxes a little (some over a cell border), a few anywhere, and one
        // is lost to a broken placement.
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(crowd.count); ++i) {
            if (unit(random) < 0.1f) {
                boxes[i] = RandomBox(random, crowd);
                continue;
            }
            const Vector3 step(0.0f, 0.0f, (unit(random) - 0.5f) * crowd.cellSize);
            boxes[i].min += step;
            boxes[i].max += step;
        }
        if (round == 2) {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            boxes[1] = Aabb{Vector3(nan), Vector3(nan)};
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, BroadPhaseTest,
    ::testing::Values(
        // Bone-sized boxes packed tight: a dozen and more to a cell.
        Crowd{"PackedInFewCells", 300, 0.3f, {2.0f, 1.0f, 3.0f}, 0.3f, 0.0f, 0, 0.8f, false},
        // Charges flying through a marching crowd, some of them long enough to cross several cells.
        Crowd{"LongChargesThroughACrowd", 500, 0.2f, {6.0f, 2.0f, 20.0f}, 0.4f, 0.3f, 0, 0.8f, false},
        // Nothing but triggers: each pair of them comes from one look-up only.
        Crowd{"AllTriggers", 250, 1.0f, {3.0f, 1.0f, 5.0f}, 0.5f, 0.2f, 0, 0.8f, false},
        // A few boxes too large for the grid, then many of them (they get a grid of their own).
        Crowd{"AFewLargeOnes", 300, 0.25f, {8.0f, 2.0f, 12.0f}, 0.4f, 0.1f, 3, 0.8f, false},
        Crowd{"ManyLargeOnes", 300, 0.25f, {8.0f, 2.0f, 12.0f}, 0.4f, 0.1f, 9, 0.8f, false},
        // A trigger the grid does not hold (the crowd's only one) is looked up by its box instead.
        Crowd{"ATriggerOutsideTheGrid", 200, 0.0f, {3.0f, 1.0f, 6.0f}, 0.4f, 0.1f, 0, 0.8f, true}),
    [](const ::testing::TestParamInfo<Crowd>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::testing
