#include "platform/core/ObjectPool.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_POOL_ASAN 1
#endif
#endif
#ifdef PLATFORM_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace platform {
namespace {

// A chunk holds at least 16 blocks and is at least this big. It starts on a cache line, so a class whose
// size is a multiple of the line takes no more lines than it must.
constexpr std::size_t kChunkBytes = 16 * 1024;
constexpr std::align_val_t kChunkAlignment{64};
constexpr std::size_t kSizeCount = ObjectPool::kLargest / ObjectPool::kStep;

// Free blocks say nothing to the address checker: a use after free is caught as it would be on the heap.
void Poison(void* block, std::size_t size) {
#ifdef PLATFORM_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(block, size);
#else
    (void)block;
    (void)size;
#endif
}
void Unpoison(void* block, std::size_t size) {
#ifdef PLATFORM_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
    (void)block;
    (void)size;
#endif
}

struct FreeBlock {
    FreeBlock* next;
};

struct BlockSize {
    FreeBlock* free = nullptr;  // the last freed first
    char* next = nullptr;       // the rest of the newest chunk, never handed out yet
    char* end = nullptr;
    std::size_t inUse = 0;
    std::vector<void*> chunks;
};

struct Pools {
    std::mutex mutex;  // the engine runs on one thread; this only keeps a second one safe
    BlockSize sizes[kSizeCount];
};

// Made once and never destroyed: objects in static storage may be freed after every static here.
Pools& ThePools() {
    static Pools* const pools = new Pools();
    return *pools;
}

std::size_t Rounded(std::size_t size) {
    return std::max<std::size_t>(1, (size + ObjectPool::kStep - 1) / ObjectPool::kStep) * ObjectPool::kStep;
}

}  // namespace

void* ObjectPool::Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t block = Rounded(size);
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    BlockSize& s = pools.sizes[block / kStep - 1];
    void* found;
    if (s.free) {
        Unpoison(s.free, block);
        found = s.free;
        s.free = s.free->next;
    } else {
        if (s.next == s.end) {
            const std::size_t bytes = std::max<std::size_t>(kChunkBytes / block, 16) * block;
            s.chunks.reserve(s.chunks.size() + 1);  // before the chunk: nothing is lost if this throws
            s.next = static_cast<char*>(::operator new(bytes, kChunkAlignment));
            s.end = s.next + bytes;
            s.chunks.push_back(s.next);
            Poison(s.next, bytes);
        }
        found = s.next;
        s.next += block;
        Unpoison(found, block);
    }
    ++s.inUse;
    return found;
}

void ObjectPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t rounded = Rounded(size);
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    BlockSize& s = pools.sizes[rounded / kStep - 1];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = s.free;
    s.free = freed;
    --s.inUse;
    Poison(block, rounded);
}

std::size_t ObjectPool::BlocksInUse(std::size_t size) {
    if (size > kLargest) return 0;
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    return pools.sizes[Rounded(size) / kStep - 1].inUse;
}

std::size_t ObjectPool::ChunkCount(std::size_t size) {
    if (size > kLargest) return 0;
    Pools& pools = ThePools();
    std::lock_guard<std::mutex> lock(pools.mutex);
    return pools.sizes[Rounded(size) / kStep - 1].chunks.size();
}

}  // namespace platform
