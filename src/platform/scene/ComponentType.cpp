/*
 * Keeps one process-wide table of component types that can be looked up by name or by C++ class.
 * Add stores an entry once and points both maps at it, and the two Find overloads read those maps,
 * returning null on a miss. ShortTypeName is independent of the table and turns a type_info into a
 * readable name.
 */
#include "platform/scene/ComponentType.h"

#include <deque>
#include <unordered_map>

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>

#include <cstdlib>
#endif

namespace platform {
namespace {

struct Registry {
    std::deque<ComponentType> types;  // stable addresses
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

// Built on the first call, so registrations made during static initialisation work in whatever
// order they run.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

const ComponentType* ComponentType::Find(std::string_view name) {
    auto& byName = TheRegistry().byName;
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentType::Find(std::type_index type) {
    auto& byType = TheRegistry().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

ComponentType& ComponentType::Add(ComponentType type) {
    Registry& registry = TheRegistry();
    // The class decides what counts as the same entry. Assigning in place keeps pointers that Find
    // returned earlier valid.
    if (auto it = registry.byType.find(type.type); it != registry.byType.end()) {
        *it->second = std::move(type);  // registering again replaces
        return *it->second;
    }
    ComponentType& stored = registry.types.emplace_back(std::move(type));
    registry.byName[stored.name] = &stored;
    registry.byType[stored.type] = &stored;
    return stored;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = type.name();
#if defined(__GNUG__) || defined(__clang__)
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) name = demangled;
    // The demangler allocates with malloc, hence free; a null result is fine here.
    std::free(demangled);
#endif
    // Drop namespaces, but not inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // For a::B<c::D>, start becomes 3 after a::, the inner :: sits at depth 1 and is passed
        // over, and the result is B<c::D>.
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace platform
