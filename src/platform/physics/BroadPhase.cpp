#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr std::size_t kFewLarge = 4;

// Aabb::Overlaps with the road's length first: boxes lie along it far more than across it or above
// one another, so most pairs are told apart by the first two comparisons, and told apart the same
// way most of the time. The same six comparisons, so the same answer.
bool OverlapsAlongZFirst(const Aabb& a, const Aabb& b) {
    return a.min.z <= b.max.z && b.min.z <= a.max.z && a.min.x <= b.max.x && b.min.x <= a.max.x &&
           a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

std::uint32_t BroadPhase::NextLookUp() {
    if (++_lookUp == 0) {
        std::fill(_seen.begin(), _seen.end(), 0u);
        _lookUp = 1;
    }
    return _lookUp;
}

void BroadPhase::MakeRoomFor(std::size_t pairs) {
    if (_found.size() < pairs) _found.resize(std::max(2 * pairs, _found.capacity()));
}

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
    if (_seen.size() < count) _seen.resize(count, 0);
    std::size_t found = 0;
    for (std::uint32_t a = 0; a < count; ++a) {
        if (!triggers[a] || _isLarge[a]) continue;
        const std::uint32_t lookUp = NextLookUp();
        const Aabb box = boxes[a];
        // A pair of triggers is reported by the lower one's look-up. The entries of a cell are read
        // as they lie, a run at a time, and each is written out as a pair whatever it is, kept only
        // when it counts: no branch on what the crowd holds, which the processor could not foresee.
        // The entries come in the order Near gives them, and one met again in a later cell is left
        // out as Near leaves it out, so the pairs are the same, in the same order.
        const auto visitRun = [&](const std::uint32_t* entries, std::uint32_t n) {
            MakeRoomFor(found + n);
            std::pair<std::uint32_t, std::uint32_t>* out = _found.data() + found;
            for (std::uint32_t i = 0; i < n; ++i) {
                const std::uint32_t b = entries[i];
                const Aabb& other = boxes[b];
                const bool first = _seen[b] != lookUp;
                _seen[b] = lookUp;
                // Aabb::Overlaps, with every comparison made.
                const bool touches = (box.min.x <= other.max.x) & (other.min.x <= box.max.x) &
                                     (box.min.y <= other.max.y) & (other.min.y <= box.max.y) &
                                     (box.min.z <= other.max.z) & (other.min.z <= box.max.z);
                const bool keep = first & (b != a) & !(triggers[b] & (b < a)) & touches;
                *out = {std::min(a, b), std::max(a, b)};
                out += keep ? 1 : 0;
            }
            found = static_cast<std::size_t>(out - _found.data());
        };
        // The cells it was placed in cover its box (and a margin), so they hold whatever it touches.
        if (grid.NearRuns(a, visitRun)) continue;
        const auto visit = [&](std::uint32_t b) {
            if (b == a || (triggers[b] && b < a) || !box.Overlaps(boxes[b])) return;
            MakeRoomFor(found + 1);
            _found[found++] = {std::min(a, b), std::max(a, b)};
        };
        if (!grid.Box(box, visit)) {
            for (std::uint32_t b = 0; b < count; ++b) {
                if (!_isLarge[b]) visit(b);
            }
        }
    }
    pairs.assign(_found.begin(), _found.begin() + static_cast<std::ptrdiff_t>(found));
    PairsOfLarge(large, boxes, triggers, pairs);
}

void BroadPhase::PairsOfLarge(const std::vector<std::uint32_t>& large, const std::vector<Aabb>& boxes,
                              const std::vector<std::uint8_t>& triggers,
                              std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    if (large.empty()) return;
    const auto report = [&](std::uint32_t a, std::uint32_t b) {
        if ((triggers[a] || triggers[b]) && OverlapsAlongZFirst(boxes[a], boxes[b]))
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
