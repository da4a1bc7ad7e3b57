#pragma once
// The spatial index behind ray casts and sphere queries: a hash grid that lives across steps, where
// each collider's box (widened by a small margin, so that rounding in a ray's walk cannot miss it)
// sits in every cell it covers. Only colliders that move to other cells are touched; a box too large
// for the grid (a wide trigger, a floor) is kept in a list of its own, which every query tests
// directly. Entries are the physics world's collider indices.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/WorldShape.h"

namespace platform {

class QueryGrid {
public:
    // A query that would visit more cells than this (and more than twice the entries) is not worth
    // walking: the caller tests every entry instead.
    static constexpr std::size_t kMaxCellsPerQuery = 64;

    // Cell size, set when the grid is empty or rebuilt; boxes are then placed with Update.
    void Reset(float cellSize);
    float cellSize() const { return _cellSize; }
    std::size_t size() const { return _state.size(); }

    // Makes room for entries 0 to count - 1, so that placing them later allocates nothing.
    void Reserve(std::uint32_t count) {
        if (count > 0) Grow(count - 1);
    }
    // Makes room for about `count` boxes in the cells, the chunks and the list of large ones, so that
    // boxes moving about among them allocate nothing (growing is left for crowds far beyond it).
    void MakeRoom(std::size_t count);
    void Update(std::uint32_t entry, const Aabb& box) {
        // Most boxes move within the cells they are in: that is found without working their cells out.
        if (entry < _state.size() && _state[entry] == kInGrid && StaysIn(_spans[entry], box)) return;
        Place(entry, box);
    }
    void Remove(std::uint32_t entry);
    // The entry at `from` is now at `to` (whose own place was removed first).
    void Move(std::uint32_t from, std::uint32_t to);

    // Entries too large for the grid.
    const std::vector<std::uint32_t>& large() const { return _large; }

    // Calls visit(entry) for each entry in the cells the ray passes, nearest cells first, each entry
    // once; visit returns the distance beyond which nothing matters any more (the best hit so far).
    // False, having visited nothing, when the ray crosses too many cells to be worth it. Large
    // entries are never visited.
    template <class Visit>
    bool Ray(const Vector3& origin, const Vector3& unit, float maxDistance, Visit&& visit);
    // Calls visit(entry) once for each entry in the cells the box covers. False as above.
    template <class Visit>
    bool Box(const Aabb& box, Visit&& visit);
    // Calls visit(other) once for each entry sharing a cell with `entry` (itself included): the cells
    // its box was placed in, so nothing is worked out again. False, having visited nothing, when the
    // entry is not in the grid (never placed, or large).
    template <class Visit>
    bool Near(std::uint32_t entry, Visit&& visit);
    // The same cells, handed over as they are stored: visit(entries, count) for each cell's first
    // few entries and then for each of its chunks. An entry sharing several of those cells with
    // `entry` comes once for each; telling them apart is left to the caller. False as above.
    template <class VisitRun>
    bool NearRuns(std::uint32_t entry, VisitRun&& visit) const;

private:
    // A cell keeps its first few entries beside its key, so a look-up that finds the cell has them in
    // the same cache line; the rest follow in chunks of their own, a cache line each, so that a crowded
    // cell (a wave packs a dozen or two into many) is read, joined and left a line at a time. Key 0 is
    // never a cell's (see KeyOf).
    static constexpr std::uint32_t kInline = 4, kPerChunk = 15;
    // A ray's walk rounds at the level of a few units in the last place of its coordinates; a
    // thousandth of a cell is far beyond that yet seldom moves a box into another cell.
    static constexpr float kMargin = 1e-3f;
    struct Cell {
        std::uint64_t key = 0;
        std::uint32_t count = 0;
        std::int32_t chunk = -1;  // the first chunk of entries beyond the inline ones
        std::uint32_t entries[kInline] = {};
    };
    struct alignas(64) Chunk {
        std::uint32_t entries[kPerChunk] = {};
        std::int32_t next = -1;
    };
    static_assert(sizeof(Cell) == 32 && sizeof(Chunk) == 64);
    struct Span {
        int lo[3], hi[3];
        bool Covers(int x, int y, int z) const {
            return x >= lo[0] && x <= hi[0] && y >= lo[1] && y <= hi[1] && z >= lo[2] && z <= hi[2];
        }
        bool operator==(const Span& o) const {
            return lo[0] == o.lo[0] && lo[1] == o.lo[1] && lo[2] == o.lo[2] && hi[0] == o.hi[0] &&
                   hi[1] == o.hi[1] && hi[2] == o.hi[2];
        }
    };
    enum State : std::uint8_t { kNone, kInGrid, kLarge };

    Span SpanOf(const Aabb& box, float margin = 0.0f) const;
    // Whether SpanOf(box, the placing margin) is `span`, without working it out: each side of the box
    // falls in the same cell as before (a side that cannot be told so cheaply, as at the grid's edge,
    // says no, and the box is placed as usual).
    bool StaysIn(const Span& span, const Aabb& box) const {
        const float margin = _cellSize * kMargin;
        bool stays = true;
        for (int a = 0; a < 3; ++a) {
            const float lo = (box.min[a] - margin) * _inverse, hi = (box.max[a] + margin) * _inverse;
            stays = stays && lo >= static_cast<float>(span.lo[a]) && lo < static_cast<float>(span.lo[a] + 1) &&
                    hi >= static_cast<float>(span.hi[a]) && hi < static_cast<float>(span.hi[a] + 1);
        }
        return stays;
    }
    void Place(std::uint32_t entry, const Aabb& box);
    // A cell's key packs its coordinates, 21 bits each; its hash picks the slot where its probe starts.
    static std::uint64_t KeyOf(int x, int y, int z);
    static std::uint32_t HashOf(std::uint64_t key);
    std::uint32_t CellAt(int x, int y, int z);  // opens it when missing
    const Cell* FindCell(int x, int y, int z) const;
    Cell* FindCell(int x, int y, int z) { return const_cast<Cell*>(std::as_const(*this).FindCell(x, y, z)); }
    std::uint32_t& EntryAt(Cell& cell, std::uint32_t position);
    void AddTo(Cell& cell, std::uint32_t entry);
    void RemoveFrom(Cell& cell, std::uint32_t entry);
    template <class F>
    void ForEachIn(const Cell& cell, F&& f) const;
    void Unplace(std::uint32_t entry);
    void Grow(std::uint32_t entry);
    void Rehash();
    static std::size_t TableSizeFor(std::size_t occupied);
    void NextQuery();
    bool Visited(std::uint32_t entry) {
        if (_visited[entry] == _query) return true;
        _visited[entry] = _query;
        return false;
    }

    float _cellSize = 1.0f, _inverse = 1.0f;
    std::vector<Cell> _cells;  // open addressing, power-of-two size
    std::vector<Cell> _spareCells;
    std::size_t _usedCells = 0;
    std::vector<Chunk> _chunks;
    std::int32_t _freeChunks = -1;
    std::vector<std::uint8_t> _state;  // by entry
    std::vector<Span> _spans;
    std::vector<std::uint32_t> _largeSlot;
    std::vector<std::uint32_t> _large;
    std::vector<std::uint32_t> _visited;  // by entry: the query that saw it last
    std::uint32_t _query = 0;
    int _boundsLo[3] = {0, 0, 0}, _boundsHi[3] = {-1, -1, -1};  // cells around every box placed (grows only)
};

}  // namespace platform

#include "platform/physics/QueryGrid.inl"
