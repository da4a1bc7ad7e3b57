#pragma once
// The broad phase: lists each pair of boxes that overlap, at least one of them a trigger's, exactly
// once. It reads the query grid the world keeps across steps, so a step builds no spatial structure
// of its own: each trigger looks up the cells its box covers. Boxes too large for that grid (the
// magnet's sphere, a wide zone, a floor) go into a coarse grid of their own, sized from them, which
// each of the others near them looks itself up in.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/QueryGrid.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class BroadPhase {
public:
    // Fills `pairs` with the indices (lower first) of overlapping boxes, at least one a trigger.
    // `grid` holds every box, by the same indices.
    void FindPairs(QueryGrid& grid, const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& triggers,
                   std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);
    // Makes room for `count` boxes, so that finding their pairs later allocates nothing.
    void Reserve(std::size_t count) {
        if (count <= _isLarge.capacity()) return;
        const std::size_t room = std::max(count, 2 * _isLarge.capacity());
        _isLarge.reserve(room);
        _seen.reserve(room);
        _found.reserve(room);
    }

private:
    // A fresh mark for the boxes one look-up meets.
    std::uint32_t NextLookUp();
    void MakeRoomFor(std::size_t pairs);
    void PairsOfLarge(const std::vector<std::uint32_t>& large, const std::vector<Aabb>& boxes,
                      const std::vector<std::uint8_t>& triggers,
                      std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);

    std::vector<std::uint8_t> _isLarge;
    std::vector<std::uint32_t> _seen;  // by box: the look-up that met it last
    std::uint32_t _lookUp = 0;
    // The pairs found in the grid so far; its size only grows, so that writing a pair needs no check
    // beyond one for each run of entries.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _found;
    std::vector<float> _sizes;
    QueryGrid _largeGrid;  // entries are positions in the large list
};

}  // namespace platform
