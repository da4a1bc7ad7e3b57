#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr std::size_t kFewLarge = 4;

}  // namespace

void BroadPhase::FindPairs(QueryGrid& grid, const std::vector<Aabb>& boxes,
                           const std::vector<std::uint8_t>& triggers,
                           std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    pairs.clear();
    const std::uint32_t count = static_cast<std::uint32_t>(boxes.size());
    if (count < 2) return;
    const std::vector<std::uint32_t>& large = grid.large();
    _isLarge.assign(count, 0);
    for (std::uint32_t a : large)
        _isLarge[a] = 1;
    for (std::uint32_t a = 0; a < count; ++a) {
        if (!triggers[a] || _isLarge[a]) continue;
        // A pair of triggers is reported by the lower one's look-up.
        const auto visit = [&](std::uint32_t b) {
            if (b == a || (triggers[b] && b < a) || !boxes[a].Overlaps(boxes[b])) return;
            pairs.emplace_back(std::min(a, b), std::max(a, b));
        };
        // The cells it was placed in cover its box (and a margin), so they hold whatever it touches.
        if (!grid.Near(a, visit) && !grid.Box(boxes[a], visit)) {
            for (std::uint32_t b = 0; b < count; ++b) {
                if (!_isLarge[b]) visit(b);
            }
        }
    }
    PairsOfLarge(large, boxes, triggers, pairs);
}

void BroadPhase::PairsOfLarge(const std::vector<std::uint32_t>& large, const std::vector<Aabb>& boxes,
                              const std::vector<std::uint8_t>& triggers,
                              std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    if (large.empty()) return;
    const auto report = [&](std::uint32_t a, std::uint32_t b) {
        if ((triggers[a] || triggers[b]) && boxes[a].Overlaps(boxes[b]))
            pairs.emplace_back(std::min(a, b), std::max(a, b));
    };
    // Among themselves, directly: there are few.
    for (std::size_t j = 0; j < large.size(); ++j) {
        for (std::size_t k = j + 1; k < large.size(); ++k)
            report(large[j], large[k]);
    }
    const std::uint32_t count = static_cast<std::uint32_t>(boxes.size());
    if (large.size() <= kFewLarge) {
        // A handful (the magnet, a zone or two): each of the others is held to each of them directly,
        // which costs less than finding its cells in a grid of them.
        for (std::uint32_t b = 0; b < count; ++b) {
            if (_isLarge[b]) continue;
            for (std::uint32_t a : large)
                report(a, b);
        }
        return;
    }
    // The others look themselves up in a grid of the large boxes, with cells twice the typical one.
    Aabb around = boxes[large[0]];
    bool anyTrigger = false;
    _sizes.clear();
    for (std::uint32_t a : large) {
        const Aabb& box = boxes[a];
        around.min = glm::min(around.min, box.min);
        around.max = glm::max(around.max, box.max);
        anyTrigger = anyTrigger || triggers[a];
        const Vector3 size = box.max - box.min;
        const float largest = std::max({size.x, size.y, size.z});
        _sizes.push_back(std::isfinite(largest) ? largest : 0.0f);
    }
    const auto middle = _sizes.begin() + static_cast<std::ptrdiff_t>(_sizes.size() / 2);
    std::nth_element(_sizes.begin(), middle, _sizes.end());
    _largeGrid.Reset(std::max(*middle * 2.0f, 1e-2f));
    for (std::size_t j = 0; j < large.size(); ++j)
        _largeGrid.Update(static_cast<std::uint32_t>(j), boxes[large[j]]);
    for (std::uint32_t b = 0; b < count; ++b) {
        if (_isLarge[b] || (!triggers[b] && !anyTrigger) || !boxes[b].Overlaps(around)) continue;
        const auto visit = [&](std::uint32_t j) { report(large[j], b); };
        for (std::uint32_t j : _largeGrid.large())  // too large even for that grid
            visit(j);
        if (!_largeGrid.Box(boxes[b], visit)) {
            for (std::uint32_t j = 0; j < large.size(); ++j)
                visit(j);
        }
    }
}

}  // namespace platform
