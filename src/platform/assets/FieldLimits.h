#pragma once
// Limits an authored number must keep, carried by the field's own declaration:
//
//   template <class V> void Fields(V& v) {
//       platform::LimitedField(v, "spawnWeight", spawnWeight, platform::AtLeast(0.0f));
//       platform::LimitedField(v, "spawnChance", spawnChance, platform::Within(0.0f, 1.0f));
//   }
//
// Loading reports an authored value outside the limits, naming the file and the field (a default that is
// not authored is not checked). Visitors that do not check values see a plain field, so a limit changes
// nothing for copying, dumps or tests' own visitors.

namespace platform {

template <class T>
struct FieldLimits {
    T min;
    T max;
    bool hasMax = false;
};

// min ≤ value.
template <class T>
constexpr FieldLimits<T> AtLeast(T min) {
    return {min, min, false};
}
// min ≤ value ≤ max.
template <class T>
constexpr FieldLimits<T> Within(T min, T max) {
    return {min, max, true};
}

template <class V, class F, class T>
void LimitedField(V& v, const char* name, F& field, const FieldLimits<T>& limits) {
    if constexpr (requires { v(name, field, limits); }) {
        v(name, field, limits);
    } else {
        v(name, field);
    }
}

}  // namespace platform
