#pragma once
// Counts the program's heap allocations, for benchmarks and tests that prove a steady frame allocates
// nothing. Include it in exactly one file of a program: it replaces the global operator new and
// delete (every form) with malloc-backed ones that count. Read AllocationCounter::count() before and
// after the code under watch.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace AllocationCounter {

inline std::uint64_t g_count = 0;
// Called on every counted allocation when set (AllocationSites.h records where they come from).
inline void (*g_onAllocate)() = nullptr;

inline std::uint64_t count() {
    return g_count;
}

inline void* Allocate(std::size_t size, std::size_t alignment) {
    ++g_count;
    if (g_onAllocate) g_onAllocate();
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}

inline void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* p = Allocate(size, alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace AllocationCounter

void* operator new(std::size_t size) {
    return AllocationCounter::AllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return AllocationCounter::AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocationCounter::Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocationCounter::Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocationCounter::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocationCounter::AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocationCounter::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocationCounter::Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&, std::align_val_t) noexcept {
    std::free(p);
}
