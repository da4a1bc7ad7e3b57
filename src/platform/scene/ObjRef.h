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

    T* get() const { return _liveness && _liveness->object ? _target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void Reset(T* target = nullptr) {
        _target = target;
        if (target) {
            _liveness = static_cast<const Object*>(target)->liveness();
        } else {
            _liveness.reset();
        }
    }

    friend bool operator==(const ObjRef& a, const ObjRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ObjRef& a, const T* b) { return a.get() == b; }
    friend bool operator==(const ObjRef& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::shared_ptr<detail::Liveness> _liveness;
    T* _target = nullptr;
};

}  // namespace platform
