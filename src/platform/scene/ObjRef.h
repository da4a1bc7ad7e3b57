#pragma once
// A reference to a scene object or component that reads as absent once its target is destroyed.
// The game keeps these, never raw pointers, across frames.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

template <class T>
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}
    ObjRef(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjRef(const ObjRef<U>& other) {
        Reset(other.get());
    }

    T* get() const { return _target && detail::LivenessTable::IsAlive(_liveness) ? _target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void Reset(T* target = nullptr) {
        _target = target;
        _liveness = target ? static_cast<const Object*>(target)->liveness() : detail::Liveness{};
    }

    friend bool operator==(const ObjRef& a, const ObjRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ObjRef& a, const T* b) { return a.get() == b; }
    friend bool operator==(const ObjRef& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* _target = nullptr;
    detail::Liveness _liveness;
};

}  // namespace platform
