#pragma once
// The broad phase: a uniform hash grid rebuilt every step, so moving every collider costs no more
// than keeping still. It lists each pair of boxes that overlap, at least one of them a trigger's,
// exactly once: only cells that hold a trigger are ever made. Cells are sized from the boxes themselves; a
// box that would cover too many cells (the magnet's sphere, a wide zone) goes into a coarser grid of
// its own, sized from those large boxes, which each of the others looks itself up in.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/QueryGrid.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class BroadPhaseGrid {
public:
    // Fills `pairs` with the indices (lower first) of overlapping boxes, at least one a trigger.
    void FindPairs(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& triggers,
                   std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);

    float cellSize() const { return _cellSize; }

private:
    struct Cell {
        std::uint64_t key = 0;
        std::uint32_t stamp = 0;
        int x = 0, y = 0, z = 0;
        std::int32_t triggers = -1;  // first node of each list
        std::int32_t solids = -1;
    };
    struct Node {
        std::uint32_t box;
        std::int32_t next;
    };
    struct Span {
        int lo[3];
        int hi[3];
    };

    void ChooseCellSize(const std::vector<Aabb>& boxes);
    void Prepare(std::size_t cellEstimate);
    Cell& CellAt(int x, int y, int z);  // opens the cell when it is not there yet
    Cell* FindCell(int x, int y, int z);
    void PairsInCell(const Cell& cell, const std::vector<Aabb>& boxes,
                     std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) const;
    void PairsOfLarge(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& triggers,
                      std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);

    float _cellSize = 1.0f;
    float _inverseCellSize = 1.0f;
    std::vector<Cell> _cells;  // open addressing, power-of-two size
    std::uint32_t _mask = 0;
    std::uint32_t _stamp = 0;
    std::vector<std::uint32_t> _used;  // cells filled this step
    std::vector<Node> _nodes;
    std::vector<Span> _spans;
    std::vector<std::uint32_t> _large;
    std::vector<std::uint8_t> _isLarge;
    std::vector<float> _sizes;
    QueryGrid _largeGrid;  // entries are positions in _large
};

}  // namespace platform
