#pragma once
// Base of everything the scene owns (objects and their components): a name, a textual form for logs,
// and the liveness record that object references read.

#include <cstddef>
#include <memory>
#include <new>
#include <string>

namespace platform {

class Object;

namespace detail {
// Shared between an object and every reference to it; cleared when the object is destroyed.
struct Liveness {
    Object* object = nullptr;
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

    const std::shared_ptr<detail::Liveness>& liveness() const { return _liveness; }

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
    std::shared_ptr<detail::Liveness> _liveness;
};

}  // namespace platform
