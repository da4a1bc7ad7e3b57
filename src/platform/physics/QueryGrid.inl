// Template members of QueryGrid: the queries, which call back into the physics world's tests, and the
// look-ups of an entry's neighbours, which call back into the broad phase; and the finding of a cell,
// which they and the placing share.

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

inline std::uint64_t QueryGrid::KeyOf(int x, int y, int z) {
    const auto part = [](int v) { return static_cast<std::uint64_t>(v + (1 << 20)) & 0x1FFFFFu; };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

inline std::uint32_t QueryGrid::HashOf(std::uint64_t key) {
    key ^= key >> 30;
    key *= 0xBF58476D1CE4E5B9ull;
    key ^= key >> 27;
    key *= 0x94D049BB133111EBull;
    key ^= key >> 31;
    return static_cast<std::uint32_t>(key);
}

// Inline, as every placing and every look-up of neighbours goes through it.
inline const QueryGrid::Cell* QueryGrid::FindCell(int x, int y, int z) const {
    if (_cells.empty()) return nullptr;
    const std::uint64_t key = KeyOf(x, y, z);
    const std::uint32_t mask = static_cast<std::uint32_t>(_cells.size() - 1);
    for (std::uint32_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
        const Cell& cell = _cells[slot];
        if (cell.key == key) return &cell;
        if (cell.key == 0) return nullptr;
    }
}

template <class F>
void QueryGrid::ForEachIn(const Cell& cell, F&& f) const {
    const std::uint32_t count = cell.count;
    const std::uint32_t inline_ = std::min(count, kInline);
    for (std::uint32_t i = 0; i < inline_; ++i)
        f(cell.entries[i]);
    std::uint32_t left = count - inline_;
    for (std::int32_t c = cell.chunk; left > 0; c = _chunks[static_cast<std::size_t>(c)].next) {
        const Chunk& chunk = _chunks[static_cast<std::size_t>(c)];
        const std::uint32_t here = std::min(left, kPerChunk);
        for (std::uint32_t i = 0; i < here; ++i)
            f(chunk.entries[i]);
        left -= here;
    }
}

template <class Visit>
bool QueryGrid::Ray(const Vector3& origin, const Vector3& unit, float maxDistance, Visit&& visit) {
    if (_boundsLo[0] > _boundsHi[0]) return true;  // nothing in the grid
    // The part of the ray inside the cells around everything placed.
    float enter = 0.0f, leave = maxDistance;
    for (int a = 0; a < 3; ++a) {
        const float lo = static_cast<float>(_boundsLo[a]) * _cellSize;
        const float hi = static_cast<float>(_boundsHi[a] + 1) * _cellSize;
        if (unit[a] == 0.0f) {
            if (origin[a] < lo || origin[a] > hi) return true;
            continue;
        }
        float t1 = (lo - origin[a]) / unit[a], t2 = (hi - origin[a]) / unit[a];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
    }
    if (!(enter <= leave)) return true;
    int cell[3], step[3];
    float next[3];
    std::size_t crossings = 1;
    const auto boundaryAfter = [&](int a) {
        // Where the ray leaves the current cell along axis a, worked out afresh at every step so
        // that rounding does not pile up over a long walk.
        const float boundary = static_cast<float>(cell[a] + (step[a] > 0 ? 1 : 0)) * _cellSize;
        return (boundary - origin[a]) / unit[a];
    };
    for (int a = 0; a < 3; ++a) {
        const auto coordinate = [&](float t) {
            const int c = static_cast<int>(std::floor((origin[a] + unit[a] * t) * _inverse));
            return std::clamp(c, _boundsLo[a], _boundsHi[a]);
        };
        cell[a] = coordinate(enter);
        crossings += static_cast<std::size_t>(std::abs(coordinate(leave) - cell[a]));
        step[a] = unit[a] > 0.0f ? 1 : (unit[a] < 0.0f ? -1 : 0);
        next[a] = step[a] == 0 ? std::numeric_limits<float>::infinity() : boundaryAfter(a);
    }
    if (crossings > std::max<std::size_t>(kMaxCellsPerQuery, _state.size() * 2)) return false;
    NextQuery();
    float best = maxDistance;
    for (;;) {
        if (const Cell* found = FindCell(cell[0], cell[1], cell[2])) {
            ForEachIn(*found, [&](std::uint32_t entry) {
                if (!Visited(entry)) best = std::min(best, visit(entry));
            });
        }
        const int axis = next[0] <= next[1] ? (next[0] <= next[2] ? 0 : 2) : (next[1] <= next[2] ? 1 : 2);
        // Boxes are placed a margin wider than they are, so whatever begins in the next cell begins
        // beyond its border: once that border lies past the best hit, nothing further can win.
        if (!(next[axis] <= best) || !(next[axis] <= leave)) break;
        cell[axis] += step[axis];
        if (cell[axis] < _boundsLo[axis] || cell[axis] > _boundsHi[axis]) break;
        next[axis] = boundaryAfter(axis);
    }
    return true;
}

template <class Visit>
bool QueryGrid::Box(const Aabb& box, Visit&& visit) {
    if (_boundsLo[0] > _boundsHi[0]) return true;
    Span span = SpanOf(box);
    std::size_t cells = 1;
    for (int a = 0; a < 3; ++a) {
        span.lo[a] = std::max(span.lo[a], _boundsLo[a]);
        span.hi[a] = std::min(span.hi[a], _boundsHi[a]);
        if (span.lo[a] > span.hi[a]) return true;
        cells *= static_cast<std::size_t>(span.hi[a] - span.lo[a] + 1);
        if (cells > std::max<std::size_t>(kMaxCellsPerQuery, _state.size() * 2)) return false;
    }
    NextQuery();
    for (int x = span.lo[0]; x <= span.hi[0]; ++x) {
        for (int y = span.lo[1]; y <= span.hi[1]; ++y) {
            for (int z = span.lo[2]; z <= span.hi[2]; ++z) {
                if (const Cell* found = FindCell(x, y, z)) {
                    ForEachIn(*found, [&](std::uint32_t entry) {
                        if (!Visited(entry)) visit(entry);
                    });
                }
            }
        }
    }
    return true;
}

template <class Visit>
bool QueryGrid::Near(std::uint32_t entry, Visit&& visit) {
    if (entry >= _state.size() || _state[entry] != kInGrid) return false;
    const Span span = _spans[entry];
    NextQuery();
    for (int x = span.lo[0]; x <= span.hi[0]; ++x) {
        for (int y = span.lo[1]; y <= span.hi[1]; ++y) {
            for (int z = span.lo[2]; z <= span.hi[2]; ++z) {
                if (const Cell* found = FindCell(x, y, z)) {
                    ForEachIn(*found, [&](std::uint32_t other) {
                        if (!Visited(other)) visit(other);
                    });
                }
            }
        }
    }
    return true;
}

template <class VisitRun>
bool QueryGrid::NearRuns(std::uint32_t entry, VisitRun&& visit) const {
    if (entry >= _state.size() || _state[entry] != kInGrid) return false;
    const Span span = _spans[entry];
    for (int x = span.lo[0]; x <= span.hi[0]; ++x) {
        for (int y = span.lo[1]; y <= span.hi[1]; ++y) {
            for (int z = span.lo[2]; z <= span.hi[2]; ++z) {
                const Cell* found = FindCell(x, y, z);
                if (!found) continue;
                const std::uint32_t count = found->count;
                visit(found->entries, std::min(count, kInline));
                std::uint32_t left = count > kInline ? count - kInline : 0;
                for (std::int32_t c = found->chunk; left > 0;) {
                    const Chunk& chunk = _chunks[static_cast<std::size_t>(c)];
                    const std::uint32_t here = std::min(left, kPerChunk);
                    visit(chunk.entries, here);
                    left -= here;
                    c = chunk.next;
                }
            }
        }
    }
    return true;
}

}  // namespace platform
