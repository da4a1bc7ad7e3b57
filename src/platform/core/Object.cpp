#include "platform/core/Object.h"

#include "platform/core/ObjectPool.h"

#include <limits>
#include <mutex>
#include <new>
#include <vector>

namespace platform {

namespace detail {
namespace {

struct LivenessSlots {
    std::mutex mutex;
    std::uint32_t made = 0;     // slots in the chunks made so far
    std::uint32_t fresh = 0;    // slots below this were handed out at least once
    std::size_t inUse = 0;
    std::vector<std::uint32_t> free;  // released slots, the last released first; room for every slot made
};

// Made once and never destroyed, like the chunks.
LivenessSlots& TheSlots() {
    static LivenessSlots* const slots = new LivenessSlots();
    return *slots;
}

}  // namespace

Liveness LivenessTable::Take() {
    LivenessSlots& slots = TheSlots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    std::uint32_t slot;
    if (!slots.free.empty()) {
        slot = slots.free.back();
        slots.free.pop_back();
    } else {
        if (slots.fresh == slots.made) {
            const std::uint32_t chunk = slots.made >> kChunkBits;
            if (chunk == kMaxChunks) throw std::bad_alloc();
            // Room to release every slot first, so releasing never asks the heap for anything.
            slots.free.reserve(static_cast<std::size_t>(slots.made) + kChunkSlots);
            chunks[chunk] = new std::uint32_t[kChunkSlots]();
            slots.made += kChunkSlots;
        }
        slot = slots.fresh++;
        chunks[slot >> kChunkBits][slot & (kChunkSlots - 1)] = 1;
    }
    ++slots.inUse;
    return {slot, chunks[slot >> kChunkBits][slot & (kChunkSlots - 1)]};
}

void LivenessTable::Release(const Liveness& liveness) noexcept {
    LivenessSlots& slots = TheSlots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    std::uint32_t& generation = chunks[liveness.slot >> kChunkBits][liveness.slot & (kChunkSlots - 1)];
    ++generation;
    --slots.inUse;
    // A slot that went through every generation is kept out of use: a reference that saw its first one
    // would otherwise read a later object as its own.
    if (generation != std::numeric_limits<std::uint32_t>::max()) slots.free.push_back(liveness.slot);
}

std::size_t LivenessTable::SlotsInUse() {
    LivenessSlots& slots = TheSlots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    return slots.inUse;
}

std::size_t LivenessTable::ChunkCount() {
    LivenessSlots& slots = TheSlots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    return slots.made >> kChunkBits;
}

}  // namespace detail

Object::Object() : _liveness(detail::LivenessTable::Take()) {}

Object::~Object() {
    detail::LivenessTable::Release(_liveness);
}

// Under the address checker objects come from the heap, which catches more (a read past the end into
// the next object, a use long after the free); the pool is checked on its own.
#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_OBJECTS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_OBJECTS_ON_HEAP 1
#endif
#endif

void* Object::operator new(std::size_t size) {
#ifdef PLATFORM_OBJECTS_ON_HEAP
    return ::operator new(size);
#else
    return ObjectPool::Allocate(size);
#endif
}

void Object::operator delete(void* block, std::size_t size) noexcept {
#ifdef PLATFORM_OBJECTS_ON_HEAP
    ::operator delete(block, size);
#else
    ObjectPool::Free(block, size);
#endif
}

std::string Object::ToString() const {
    std::string text;
    AppendString(text);
    return text;
}

void Object::AppendString(std::string& out) const {
    out += name();
    out += " (";
    out += TypeName();
    out += ')';
}

}  // namespace platform
