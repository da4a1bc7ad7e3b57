#include "platform/core/Object.h"

#include "platform/core/ObjectPool.h"

namespace platform {

Object::Object() : _liveness(std::make_shared<detail::Liveness>()) {
    _liveness->object = this;
}

Object::~Object() {
    _liveness->object = nullptr;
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
