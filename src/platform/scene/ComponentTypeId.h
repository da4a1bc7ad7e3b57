#pragma once
// Small dense ids for component classes, handed out on first use, and the "is a T" test built on
// them: the scene's per-type registries and GetComponent<T> answer from a table indexed by ids
// instead of a dynamic_cast per component (a failed cast compares type names). Each pair of classes
// is cast once, the first time it is asked; any component class takes part without registering.

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

class Component;

namespace detail {

// 0 is no class: a component that was never attached.
std::uint32_t TypeIdFor(const std::type_info& type);

// relations[concrete][query]: 1 when the concrete class is a query class, 0 when not, -1 not asked yet.
struct TypeRelations {
    std::vector<std::vector<std::int8_t>> rows;
};
extern TypeRelations g_typeRelations;

using InstanceTest = bool (*)(const Component&);
// Makes the concrete class's row, with room for every class known so far and more: called when a
// component of it is attached, so that its first "is a T" questions (an aim ray's first hit on a
// new kind of enemy) write into storage that is there already.
void MakeRelationRow(std::uint32_t concrete);
// Casts once and remembers the answer for every component of the concrete class.
bool LearnRelation(const Component& component, std::uint32_t concrete, std::uint32_t query,
                   InstanceTest test);

template <class T>
bool IsInstance(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}

// Whether a component of class `concrete` is of class `query`; `test` casts when it was never asked.
inline bool IsA(const Component& component, std::uint32_t concrete, std::uint32_t query, InstanceTest test) {
    if (concrete == query) return true;
    if (concrete == 0) return test(component);
    const auto& rows = g_typeRelations.rows;
    if (concrete < rows.size() && query < rows[concrete].size()) {
        const std::int8_t known = rows[concrete][query];
        if (known >= 0) return known != 0;
    }
    return LearnRelation(component, concrete, query, test);
}

}  // namespace detail

template <class T>
std::uint32_t ComponentTypeIdOf() {
    static const std::uint32_t id = detail::TypeIdFor(typeid(T));
    return id;
}

// Whether a component with the given class id is a T (T itself or derived from it).
template <class T>
bool IsA(const Component& component, std::uint32_t concrete) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return true;
    } else {
        using U = std::remove_cv_t<T>;
        return detail::IsA(component, concrete, ComponentTypeIdOf<U>(), &detail::IsInstance<U>);
    }
}

}  // namespace platform
