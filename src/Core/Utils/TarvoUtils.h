#pragma once
// Small helpers shared by the game: the layer-mask test every contact filter uses, get-or-add, and the
// bitwise equality that lets a component skip rewriting a placement it would write the same.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/scene/GameObject.h"

namespace Core::Utils {

class TarvoUtils {
public:
    // True when bit `layer` (0 to 31) of `mask` is set.
    static bool CheckCollision(std::int32_t mask, int layer) {
        if (layer < 0 || layer > 31) return false;
        return (static_cast<std::uint32_t>(mask) >> layer) & 1u;
    }

    // The object's component of type T; a new one when it has none. `existed` tells which.
    template <class T>
    static T& GetOrAddComponent(platform::GameObject& object, bool& existed) {
        if (T* found = object.GetComponent<T>()) {
            existed = true;
            return *found;
        }
        existed = false;
        return object.AddComponent<T>();
    }
    template <class T>
    static T& GetOrAddComponent(platform::GameObject& object) {
        bool existed = false;
        return GetOrAddComponent<T>(object, existed);
    }

    // Equal to the bit, signed zeros told apart: the same inputs then give the same results.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        static_assert(std::is_trivially_copyable_v<T>);
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
};

}  // namespace Core::Utils
