/*
 * Finds candidate pairs by hashing boxes into the grid cells they cover and comparing those that
 * meet in a cell. FindPairs sizes the cells, measures each box's span, then files triggers before
 * solids in per-cell linked lists threaded through one shared node array. PairsInCell walks those
 * lists, and PairsOfLarge finishes with the boxes kept out of the grid. Tables and scratch vectors
 * persist between calls, so one object can't serve two calls at once.
 */
#include "platform/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kMaxCellsPerBox = 64;
constexpr float kCoordinateLimit = (1 << 20) - 1;

// Floor, not truncation, keeps cells equally wide across zero: with inverse size 0.5, a value of
// -0.5 gives -0.25 and so cell -1, where a plain cast would fold it into cell 0. The clamp comes
// before the cast because converting a float outside int's range is undefined.
int CellCoordinate(float value, float inverseSize) {
    const float product = value * inverseSize;
    if (std::isnan(product)) return 0;  // a broken placement: kept out of harm's way
    const float scaled = std::clamp(product, -kCoordinateLimit, kCoordinateLimit);
    return static_cast<int>(std::floor(scaled));
}

std::uint64_t KeyOf(int x, int y, int z) {
    // 21 bits per axis hold every coordinate CellCoordinate gives, so distinct cells never share a key.
    const auto part = [](int v) { return static_cast<std::uint64_t>(v + (1 << 20)) & 0x1FFFFFu; };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

std::uint32_t HashOf(std::uint64_t key) {
    // The finaliser of splitmix64: neighbouring cells land far apart.
    key ^= key >> 30;
    key *= 0xBF58476D1CE4E5B9ull;
    key ^= key >> 27;
    key *= 0x94D049BB133111EBull;
    key ^= key >> 31;
    return static_cast<std::uint32_t>(key);
}

}  // namespace

void BroadPhaseGrid::ChooseCellSize(const std::vector<Aabb>& boxes) {
    // Twice the typical box: most boxes then sit in one to eight cells.
    std::vector<float>& sizes = _sizes;
    sizes.clear();
    for (const Aabb& box : boxes) {
        const Vector3 size = box.max - box.min;
        const float largest = std::max({size.x, size.y, size.z});
        sizes.push_back(std::isfinite(largest) ? largest : 0.0f);
    }
    // Only the middle element matters, so a partial sort is enough. Sizes 1, 40, 1 put 1 at index
    // 1 and give cells of 2, so one huge box can't coarsen the grid. The list must not be empty,
    // which FindPairs ensures by returning early.
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2),
                     sizes.end());
    const float typical = sizes[sizes.size() / 2];
    // The floor of 1e-3 keeps the inverse finite when the typical box has no size.
    _cellSize = std::isfinite(typical) ? std::max(typical * 2.0f, 1e-3f) : 1.0f;
    _inverseCellSize = 1.0f / _cellSize;
}

void BroadPhaseGrid::Prepare(std::size_t cellEstimate) {
    std::size_t capacity = 64;
    // At least half the slots stay free, since the estimate counts the cells of each gridded
    // trigger, shared ones repeatedly, and solids open none. The probing loops need a free slot to
    // stop. An estimate of 40 needs 80 slots and so gives 128.
    while (capacity < cellEstimate * 2)
        capacity *= 2;
    if (_cells.size() < capacity) {
        _cells.assign(capacity, Cell{});
        _stamp = 0;
    }
    _mask = static_cast<std::uint32_t>(_cells.size() - 1);
    // A new stamp empties the table without touching it, because a cell counts as filled only when
    // its stamp matches.
    if (++_stamp == 0) {  // wrapped: forget every stamp
        for (Cell& cell : _cells)
            cell.stamp = 0;
        _stamp = 1;
    }
    _used.clear();
    _nodes.clear();
}

BroadPhaseGrid::Cell& BroadPhaseGrid::CellAt(int x, int y, int z) {
    const std::uint64_t key = KeyOf(x, y, z);
    std::uint32_t slot = HashOf(key) & _mask;
    for (;;) {
        Cell& cell = _cells[slot];
        if (cell.stamp != _stamp) {
            cell = Cell{key, _stamp, x, y, z, -1, -1};
            _used.push_back(slot);
            return cell;
        }
        if (cell.key == key) return cell;
        slot = (slot + 1) & _mask;
    }
}

BroadPhaseGrid::Cell* BroadPhaseGrid::FindCell(int x, int y, int z) {
    const std::uint64_t key = KeyOf(x, y, z);
    for (std::uint32_t slot = HashOf(key) & _mask;; slot = (slot + 1) & _mask) {
        Cell& cell = _cells[slot];
        // Cells are not removed within a call, so the first stale slot on the probe path proves
        // the key absent.
        if (cell.stamp != _stamp) return nullptr;
        if (cell.key == key) return &cell;
    }
}

void BroadPhaseGrid::FindPairs(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& triggers,
                               std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    pairs.clear();
    const std::size_t count = boxes.size();
    if (count < 2) return;
    ChooseCellSize(boxes);
    _spans.resize(count);
    _isLarge.assign(count, 0);
    _large.clear();
    std::size_t cellEstimate = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Span& span = _spans[i];
        int cells = 1;
        for (int a = 0; a < 3; ++a) {
            span.lo[a] = CellCoordinate(boxes[i].min[a], _inverseCellSize);
            span.hi[a] = CellCoordinate(boxes[i].max[a], _inverseCellSize);
            // Capping each factor at 65 keeps the product within 65^3 = 274625, so it can't
            // overflow int. A 4x4x4 span is 64 cells and stays in the grid; 5x4x4 is 80 and goes
            // to _large.
            cells *= std::min(span.hi[a] - span.lo[a] + 1, kMaxCellsPerBox + 1);
        }
        if (cells > kMaxCellsPerBox) {
            _isLarge[i] = 1;
            _large.push_back(static_cast<std::uint32_t>(i));
        } else if (triggers[i]) {
            cellEstimate += static_cast<std::size_t>(cells);
        }
    }
    Prepare(cellEstimate);
    // Triggers open the cells; a solid joins only cells a trigger opened, since two solids never pair.
    for (int pass = 0; pass < 2; ++pass) {
        const bool triggerPass = pass == 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (_isLarge[i] || (triggers[i] != 0) != triggerPass) continue;
            const Span& span = _spans[i];
            for (int x = span.lo[0]; x <= span.hi[0]; ++x) {
                for (int y = span.lo[1]; y <= span.hi[1]; ++y) {
                    for (int z = span.lo[2]; z <= span.hi[2]; ++z) {
                        Cell* cell = triggerPass ? &CellAt(x, y, z) : FindCell(x, y, z);
                        if (!cell) continue;
                        // The new node goes in front of the list. This reference survives the
                        // push_back below because it points into _cells, not _nodes.
                        std::int32_t& head = triggerPass ? cell->triggers : cell->solids;
                        _nodes.push_back({static_cast<std::uint32_t>(i), head});
                        head = static_cast<std::int32_t>(_nodes.size() - 1);
                    }
                }
            }
        }
    }
    for (std::uint32_t slot : _used) {
        const Cell& cell = _cells[slot];
        PairsInCell(cell, boxes, pairs);
    }
    PairsOfLarge(boxes, triggers, pairs);
}

void BroadPhaseGrid::PairsInCell(const Cell& cell, const std::vector<Aabb>& boxes,
                                 std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) const {
    // A pair shared by several cells is reported by the cell holding the corner where the two
    // boxes' overlap begins.
    const auto report = [&](std::uint32_t a, std::uint32_t b) {
        if (!boxes[a].Overlaps(boxes[b])) return;
        const Span& sa = _spans[a];
        const Span& sb = _spans[b];
        // Spans 0..2 and 1..3 on x share cells 1 and 2, but only cell 1, the larger start,
        // reports. A trigger of the pair opened that cell, so the pair isn't lost.
        if (std::max(sa.lo[0], sb.lo[0]) != cell.x || std::max(sa.lo[1], sb.lo[1]) != cell.y ||
            std::max(sa.lo[2], sb.lo[2]) != cell.z) {
            return;
        }
        pairs.emplace_back(std::min(a, b), std::max(a, b));
    };
    for (std::int32_t t = cell.triggers; t >= 0; t = _nodes[static_cast<std::size_t>(t)].next) {
        const std::uint32_t a = _nodes[static_cast<std::size_t>(t)].box;
        // Starting after t meets two triggers once per cell instead of in both orders.
        for (std::int32_t u = _nodes[static_cast<std::size_t>(t)].next; u >= 0;
             u = _nodes[static_cast<std::size_t>(u)].next) {
            report(a, _nodes[static_cast<std::size_t>(u)].box);
        }
        for (std::int32_t s = cell.solids; s >= 0; s = _nodes[static_cast<std::size_t>(s)].next) {
            report(a, _nodes[static_cast<std::size_t>(s)].box);
        }
    }
}

void BroadPhaseGrid::PairsOfLarge(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& triggers,
                                  std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    if (_large.empty()) return;
    const auto report = [&](std::uint32_t a, std::uint32_t b) {
        if ((triggers[a] || triggers[b]) && boxes[a].Overlaps(boxes[b])) pairs.emplace_back(std::min(a, b), std::max(a, b));
    };
    // Among themselves, directly: there are few.
    for (std::size_t j = 0; j < _large.size(); ++j) {
        for (std::size_t k = j + 1; k < _large.size(); ++k)
            report(_large[j], _large[k]);
    }
    // The others look themselves up in a grid of the large boxes, with cells twice the typical one.
    Aabb around = boxes[_large[0]];
    bool anyTrigger = false;
    _sizes.clear();
    for (std::uint32_t a : _large) {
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
    // Non-finite sizes were stored as 0, so the median can be 0; _cellSize is the lower bound that
    // keeps the cells from vanishing.
    _largeGrid.Reset(std::max(*middle * 2.0f, _cellSize));
    for (std::size_t j = 0; j < _large.size(); ++j)
        _largeGrid.Update(static_cast<std::uint32_t>(j), boxes[_large[j]]);
    const std::uint32_t count = static_cast<std::uint32_t>(boxes.size());
    for (std::uint32_t b = 0; b < count; ++b) {
        // Large boxes were paired above, a solid pairs only with a large trigger, and a box
        // outside the union of the large ones touches none.
        if (_isLarge[b] || (!triggers[b] && !anyTrigger) || !boxes[b].Overlaps(around)) continue;
        const auto visit = [&](std::uint32_t j) { report(_large[j], b); };
        for (std::uint32_t j : _largeGrid.large())  // too large even for that grid
            visit(j);
        if (!_largeGrid.Box(boxes[b], visit)) {
            for (std::uint32_t j = 0; j < _large.size(); ++j)
                visit(j);
        }
    }
}

}  // namespace platform
