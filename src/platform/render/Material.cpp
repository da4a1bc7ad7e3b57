/*
 * Keeps float parameters as id and value pairs in each material, while the names behind the ids
 * sit in one list shared by all. An id is its name's index in that list, so names may only be
 * appended: removing or reordering them would change the meaning of ids already handed out.
 */
#include "platform/render/Material.h"

namespace platform {
namespace {

std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

int Material::FindID(std::string_view name) {
    const auto& names = PropertyNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int Material::PropertyToID(std::string_view name) {
    const int found = FindID(name);
    if (found >= 0) return found;
    PropertyNames().emplace_back(name);
    return static_cast<int>(PropertyNames().size() - 1);
}

void Material::SetFloat(int id, float value) {
    for (auto& [key, stored] : _floats) {
        if (key == id) {
            stored = value;
            return;
        }
    }
    _floats.emplace_back(id, value);
}

float Material::GetFloat(int id) const {
    for (const auto& [key, stored] : _floats) {
        if (key == id) return stored;
    }
    return 0.0f;
}

float Material::GetFloat(std::string_view name) const {
    // Looks the name up without registering it, so asking for an unknown name does not grow the
    // list.
    const int id = FindID(name);
    return id < 0 ? 0.0f : GetFloat(id);
}

bool Material::HasFloat(std::string_view name) const {
    const int id = FindID(name);
    for (const auto& entry : _floats) {
        if (entry.first == id) return true;
    }
    return false;
}

}  // namespace platform
