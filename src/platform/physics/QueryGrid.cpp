#include "platform/physics/QueryGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kMaxCellsPerBox = 64;
constexpr float kCoordinateLimit = (1 << 20) - 1;

int CellCoordinate(float value, float inverseSize) {
    const float product = value * inverseSize;
    if (std::isnan(product)) return 0;  // a broken placement: kept out of harm's way
    return static_cast<int>(std::floor(std::clamp(product, -kCoordinateLimit, kCoordinateLimit)));
}

int CoordinateOf(std::uint64_t key, int axis) {
    return static_cast<int>((key >> (21 * axis)) & 0x1FFFFFu) - (1 << 20);
}

}  // namespace

void QueryGrid::Reset(float cellSize) {
    _cellSize = cellSize > 0.0f && std::isfinite(cellSize) ? cellSize : 1.0f;
    _inverse = 1.0f / _cellSize;
    for (Cell& cell : _cells)
        cell = Cell{};
    _usedCells = 0;
    _chunks.clear();
    _freeChunks = -1;
    std::fill(_state.begin(), _state.end(), kNone);
    _large.clear();
    for (int a = 0; a < 3; ++a) {
        _boundsLo[a] = 0;
        _boundsHi[a] = -1;
    }
}

QueryGrid::Span QueryGrid::SpanOf(const Aabb& box, float margin) const {
    Span span;
    for (int a = 0; a < 3; ++a) {
        span.lo[a] = CellCoordinate(box.min[a] - margin, _inverse);
        span.hi[a] = CellCoordinate(box.max[a] + margin, _inverse);
        if (span.hi[a] < span.lo[a]) span.hi[a] = span.lo[a];
    }
    return span;
}

void QueryGrid::Grow(std::uint32_t entry) {
    if (entry < _state.size()) return;
    const std::size_t size = entry + 1;
    _state.resize(size, kNone);
    _spans.resize(size);
    _largeSlot.resize(size, 0);
    _visited.resize(size, 0);
}

std::uint32_t QueryGrid::CellAt(int x, int y, int z) {
    if (_cells.empty() || (_usedCells + 1) * 2 > _cells.size()) Rehash();
    const std::uint64_t key = KeyOf(x, y, z);
    const std::uint32_t mask = static_cast<std::uint32_t>(_cells.size() - 1);
    for (std::uint32_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
        Cell& cell = _cells[slot];
        if (cell.key == 0) {
            cell = Cell{};
            cell.key = key;
            ++_usedCells;
            return slot;
        }
        if (cell.key == key) return slot;
    }
}

std::uint32_t& QueryGrid::EntryAt(Cell& cell, std::uint32_t position) {
    if (position < kInline) return cell.entries[position];
    position -= kInline;
    std::int32_t c = cell.chunk;
    for (; position >= kPerChunk; position -= kPerChunk)
        c = _chunks[static_cast<std::size_t>(c)].next;
    return _chunks[static_cast<std::size_t>(c)].entries[position];
}

void QueryGrid::AddTo(Cell& cell, std::uint32_t entry) {
    const std::uint32_t position = cell.count++;
    if (position < kInline) {
        cell.entries[position] = entry;
        return;
    }
    // Into the last chunk, reached in one walk along the chain (a cell holds exactly the chunks its
    // entries fill), or into one more at its end when the chunks so far are full.
    const std::uint32_t beyond = position - kInline;
    const std::uint32_t slot = beyond % kPerChunk;
    const std::uint32_t held = (beyond + kPerChunk - 1) / kPerChunk;
    std::int32_t last = cell.chunk;
    for (std::uint32_t c = 1; c < held; ++c)
        last = _chunks[static_cast<std::size_t>(last)].next;
    if (slot != 0) {
        _chunks[static_cast<std::size_t>(last)].entries[slot] = entry;
        return;
    }
    std::int32_t n = _freeChunks;
    if (n >= 0) {
        _freeChunks = _chunks[static_cast<std::size_t>(n)].next;
    } else {
        n = static_cast<std::int32_t>(_chunks.size());
        _chunks.emplace_back();
    }
    Chunk& chunk = _chunks[static_cast<std::size_t>(n)];
    chunk.next = -1;
    chunk.entries[0] = entry;
    if (held == 0) {
        cell.chunk = n;
    } else {
        _chunks[static_cast<std::size_t>(last)].next = n;
    }
}

void QueryGrid::RemoveFrom(Cell& cell, std::uint32_t entry) {
    // One walk along the cell, its first few entries and then chunk after chunk, finds the entry and
    // the last one, and the link to the last chunk (a cell holds exactly the chunks its entries fill).
    const std::uint32_t count = cell.count;
    if (count == 0) return;
    std::uint32_t* held = nullptr;
    const std::uint32_t inline_ = std::min(count, kInline);
    for (std::uint32_t i = 0; i < inline_ && !held; ++i) {
        if (cell.entries[i] == entry) held = &cell.entries[i];
    }
    std::uint32_t* last = &cell.entries[inline_ - 1];
    std::int32_t* link = &cell.chunk;  // to the chunk holding the last entry, when one does
    for (std::uint32_t left = count - inline_; left > 0;) {
        Chunk& chunk = _chunks[static_cast<std::size_t>(*link)];
        const std::uint32_t here = std::min(left, kPerChunk);
        for (std::uint32_t i = 0; i < here && !held; ++i) {
            if (chunk.entries[i] == entry) held = &chunk.entries[i];
        }
        last = &chunk.entries[here - 1];
        left -= here;
        if (left > 0) link = &chunk.next;
    }
    if (!held) return;
    // The last one takes its place, and a chunk left empty goes back to the free ones.
    *held = *last;
    --cell.count;
    if (count - 1 < kInline || (count - 1 - kInline) % kPerChunk != 0) return;
    const std::int32_t emptied = *link;
    *link = -1;
    _chunks[static_cast<std::size_t>(emptied)].next = _freeChunks;
    _freeChunks = emptied;
}

// The size Rehash gives the table of cells when `occupied` of them hold entries.
std::size_t QueryGrid::TableSizeFor(std::size_t occupied) {
    std::size_t capacity = 64;
    while (capacity < (occupied + 1) * 4)
        capacity *= 2;
    return capacity;
}

void QueryGrid::MakeRoom(std::size_t count) {
    // Most boxes sit in a cell or two of their own; a chunk is needed only where more than a few
    // share one.
    const std::size_t table = TableSizeFor(count);
    _cells.reserve(table);
    _spareCells.reserve(table);
    _chunks.reserve(count / 2);
    _large.reserve(count);
}

void QueryGrid::Rehash() {
    // Cells that emptied are dropped; the table doubles only when the occupied ones need it.
    std::size_t occupied = 0;
    for (const Cell& cell : _cells)
        occupied += cell.count > 0 ? 1 : 0;
    const std::size_t capacity = TableSizeFor(occupied);
    // Objects travelling down the road leave emptied cells behind, so this runs now and then for
    // good; the table of the last round is kept, so that it allocates only when the table grows.
    std::vector<Cell>& old = _spareCells;
    old.assign(capacity, Cell{});
    old.swap(_cells);
    _usedCells = 0;
    // The bounds shrink to the cells still held, so that rays are not walked through stretches of
    // road everything has left.
    for (int a = 0; a < 3; ++a) {
        _boundsLo[a] = 0;
        _boundsHi[a] = -1;
    }
    const std::uint32_t mask = static_cast<std::uint32_t>(_cells.size() - 1);
    for (const Cell& cell : old) {
        if (cell.count == 0) continue;  // an emptied cell holds no chunk either
        const bool first = _boundsLo[0] > _boundsHi[0];
        for (int a = 0; a < 3; ++a) {
            const int c = CoordinateOf(cell.key, a);
            _boundsLo[a] = first ? c : std::min(_boundsLo[a], c);
            _boundsHi[a] = first ? c : std::max(_boundsHi[a], c);
        }
        std::uint32_t slot = HashOf(cell.key) & mask;
        while (_cells[slot].key != 0)
            slot = (slot + 1) & mask;
        _cells[slot] = cell;
        ++_usedCells;
    }
}

void QueryGrid::Place(std::uint32_t entry, const Aabb& box) {
    Grow(entry);
    const Span span = SpanOf(box, _cellSize * kMargin);
    std::size_t cells = 1;
    for (int a = 0; a < 3; ++a)
        cells *= static_cast<std::size_t>(std::min(span.hi[a] - span.lo[a] + 1, kMaxCellsPerBox + 1));
    if (cells > static_cast<std::size_t>(kMaxCellsPerBox)) {
        if (_state[entry] == kLarge) return;
        Unplace(entry);
        _state[entry] = kLarge;
        _largeSlot[entry] = static_cast<std::uint32_t>(_large.size());
        _large.push_back(entry);
        return;
    }
    if (_state[entry] == kInGrid && _spans[entry] == span) return;  // moved within its cells
    // A box that crossed into other cells leaves only the cells it no longer covers and joins only
    // the ones it did not cover before.
    const bool wasInGrid = _state[entry] == kInGrid;
    const Span old = _spans[entry];
    if (wasInGrid) {
        for (int x = old.lo[0]; x <= old.hi[0]; ++x) {
            for (int y = old.lo[1]; y <= old.hi[1]; ++y) {
                for (int z = old.lo[2]; z <= old.hi[2]; ++z) {
                    if (span.Covers(x, y, z)) continue;
                    if (Cell* cell = FindCell(x, y, z)) RemoveFrom(*cell, entry);
                }
            }
        }
    } else {
        Unplace(entry);
    }
    _state[entry] = kInGrid;
    _spans[entry] = span;
    for (int x = span.lo[0]; x <= span.hi[0]; ++x) {
        for (int y = span.lo[1]; y <= span.hi[1]; ++y) {
            for (int z = span.lo[2]; z <= span.hi[2]; ++z) {
                if (wasInGrid && old.Covers(x, y, z)) continue;
                AddTo(_cells[CellAt(x, y, z)], entry);
            }
        }
    }
    // Last, as opening a cell above may have shrunk the bounds to the cells held before.
    const bool first = _boundsLo[0] > _boundsHi[0];
    for (int a = 0; a < 3; ++a) {
        _boundsLo[a] = first ? span.lo[a] : std::min(_boundsLo[a], span.lo[a]);
        _boundsHi[a] = first ? span.hi[a] : std::max(_boundsHi[a], span.hi[a]);
    }
}

void QueryGrid::Unplace(std::uint32_t entry) {
    if (_state[entry] == kLarge) {
        const std::uint32_t slot = _largeSlot[entry];
        _large[slot] = _large.back();
        _largeSlot[_large[slot]] = slot;
        _large.pop_back();
    } else if (_state[entry] == kInGrid) {
        const Span& span = _spans[entry];
        for (int x = span.lo[0]; x <= span.hi[0]; ++x) {
            for (int y = span.lo[1]; y <= span.hi[1]; ++y) {
                for (int z = span.lo[2]; z <= span.hi[2]; ++z) {
                    if (Cell* cell = FindCell(x, y, z)) RemoveFrom(*cell, entry);
                }
            }
        }
    }
    _state[entry] = kNone;
}

void QueryGrid::Remove(std::uint32_t entry) {
    if (entry < _state.size()) Unplace(entry);
}

void QueryGrid::Move(std::uint32_t from, std::uint32_t to) {
    Grow(std::max(from, to));
    _state[to] = _state[from];
    _spans[to] = _spans[from];
    _visited[to] = _visited[from];
    if (_state[to] == kLarge) {
        _largeSlot[to] = _largeSlot[from];
        _large[_largeSlot[to]] = to;
    } else if (_state[to] == kInGrid) {
        const Span& span = _spans[to];
        for (int x = span.lo[0]; x <= span.hi[0]; ++x) {
            for (int y = span.lo[1]; y <= span.hi[1]; ++y) {
                for (int z = span.lo[2]; z <= span.hi[2]; ++z) {
                    Cell* cell = FindCell(x, y, z);
                    if (!cell) continue;
                    for (std::uint32_t p = 0; p < cell->count; ++p) {
                        std::uint32_t& held = EntryAt(*cell, p);
                        if (held == from) {
                            held = to;
                            break;
                        }
                    }
                }
            }
        }
    }
    _state[from] = kNone;
}

void QueryGrid::NextQuery() {
    if (++_query == 0) {
        std::fill(_visited.begin(), _visited.end(), 0u);
        _query = 1;
    }
}

}  // namespace platform
