#include "platform/scene/ComponentTypeId.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

namespace platform::detail {

TypeRelations g_typeRelations;

namespace {

std::unordered_map<std::type_index, std::uint32_t>& Ids() {
    static std::unordered_map<std::type_index, std::uint32_t> ids;
    return ids;
}

// Rows and their entries grow to twice what is needed (and no fewer than a game's classes), so that
// classes first met later seldom make a row grow again.
std::size_t Room(std::size_t needed) {
    return std::max<std::size_t>({needed, 2 * (Ids().size() + 1), 256});
}

}  // namespace

std::uint32_t TypeIdFor(const std::type_info& type) {
    auto& ids = Ids();
    const auto [it, added] =
        ids.try_emplace(std::type_index(type), static_cast<std::uint32_t>(ids.size() + 1));
    return it->second;
}

void MakeRelationRow(std::uint32_t concrete) {
    auto& rows = g_typeRelations.rows;
    if (rows.size() <= concrete) rows.resize(Room(concrete + 1));
    auto& row = rows[concrete];
    if (row.empty()) row.resize(Room(1), -1);
}

bool LearnRelation(const Component& component, std::uint32_t concrete, std::uint32_t query,
                   InstanceTest test) {
    auto& rows = g_typeRelations.rows;
    if (rows.size() <= concrete) rows.resize(Room(concrete + 1));
    auto& row = rows[concrete];
    if (row.size() <= query) row.resize(Room(query + 1), -1);
    const bool is = test(component);
    row[query] = is ? 1 : 0;
    return is;
}

}  // namespace platform::detail
