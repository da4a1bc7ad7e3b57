#pragma once
// Memory for scene objects and their components. Blocks of one size come from chunks of their own, so
// the components of one class - and so a per-type registry or a per-frame list, walked in the order
// they were made - lie side by side and a walk over them streams through memory instead of hopping
// between the parts of every object. Freed blocks are kept per size for the next ones, so a scene that
// makes and destroys objects all the time asks the heap for nothing once it has reached its peak.

#include <cstddef>

namespace platform {

class ObjectPool {
public:
    // Sizes are rounded up to a multiple of kStep; blocks larger than kLargest come from the heap.
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kLargest = 1024;

    static void* Allocate(std::size_t size);
    // size: the one given to Allocate.
    static void Free(void* block, std::size_t size) noexcept;

    // Blocks of that size handed out and not freed, and chunks made for them.
    static std::size_t BlocksInUse(std::size_t size);
    static std::size_t ChunkCount(std::size_t size);
};

}  // namespace platform
