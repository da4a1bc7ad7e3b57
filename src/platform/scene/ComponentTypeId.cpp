#include "platform/scene/ComponentTypeId.h"

#include <typeindex>
#include <unordered_map>

namespace platform::detail {

TypeRelations g_typeRelations;

std::uint32_t TypeIdFor(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::uint32_t> ids;
    const auto [it, added] =
        ids.try_emplace(std::type_index(type), static_cast<std::uint32_t>(ids.size() + 1));
    return it->second;
}

bool LearnRelation(const Component& component, std::uint32_t concrete, std::uint32_t query,
                   InstanceTest test) {
    auto& rows = g_typeRelations.rows;
    if (rows.size() <= concrete) rows.resize(concrete + 1);
    auto& row = rows[concrete];
    if (row.size() <= query) row.resize(query + 1, -1);
    const bool is = test(component);
    row[query] = is ? 1 : 0;
    return is;
}

}  // namespace platform::detail
