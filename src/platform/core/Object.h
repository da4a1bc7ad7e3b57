#pragma once
// Base of everything the scene owns (objects and their components): a name, a textual form for logs,
// and the liveness that object references read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace platform {

class Object;

namespace detail {
// What a reference keeps to tell whether its object still exists: the object's slot in one table of
// generations and the generation the slot had when the object was made. Destroying the object moves its
// slot to the next generation, so every reference to it reads "gone" from then on, and the slot is free
// for the next object. A pair names its object for good, even once the object is gone: a slot's
// generation only ever rises. The table takes four bytes an object and the slots of objects made together
// lie together, so a walk checking a crowd's references reads a small table that mostly stays in the cache,
// where a record per object made on the heap lay scattered among everything else the heap holds.
struct Liveness {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no object (a live slot's generation is 1 or more)
    friend bool operator==(const Liveness&, const Liveness&) = default;
};

class LivenessTable {
public:
    static constexpr std::uint32_t kChunkBits = 12;
    static constexpr std::uint32_t kChunkSlots = 1u << kChunkBits;
    static constexpr std::uint32_t kMaxChunks = 1u << 14;

    // Whether the object that `liveness` was taken from still exists (false for no object).
    static bool IsAlive(const Liveness& liveness) {
        const std::uint32_t* chunk = chunks[liveness.slot >> kChunkBits];
        return chunk && chunk[liveness.slot & (kChunkSlots - 1)] == liveness.generation;
    }

    // A slot for a new object, and the end of one whose object is destroyed. Each takes a lock (a second
    // thread making objects stays safe); reading takes none, and a chunk once made never moves.
    static Liveness Take();
    static void Release(const Liveness& liveness) noexcept;

    // Slots handed out and not released, and chunks made for them.
    static std::size_t SlotsInUse();
    static std::size_t ChunkCount();

private:
    // Slot chunks, each made when the ones before are full and never freed (objects in static storage may
    // be destroyed after every static).
    static inline std::uint32_t* chunks[kMaxChunks] = {};
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const = 0;
    // The class name as the game knows it ("GameObject", "Player", ...).
    virtual std::string TypeName() const = 0;
    // "Name (TypeName)": how logs name an object.
    std::string ToString() const;
    // Appends the same text to `out`, in its storage (a type name longer than a short string still
    // makes one).
    void AppendString(std::string& out) const;

    const detail::Liveness& liveness() const { return _liveness; }

    // Objects and components take their memory from the ObjectPool, so the ones of a class lie together
    // (a virtual destructor hands the size of the class actually deleted to the delete).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
        ::operator delete(block, size, alignment);
    }

private:
    detail::Liveness _liveness;
};

}  // namespace platform
