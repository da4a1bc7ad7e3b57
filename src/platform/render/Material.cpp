#include "platform/render/Material.h"

namespace platform {

void Material::SetFloat(std::string_view name, float value) {
    for (auto& [key, stored] : _floats) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    _floats.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    for (const auto& [key, stored] : _floats) {
        if (key == name) return stored;
    }
    return 0.0f;
}

bool Material::HasFloat(std::string_view name) const {
    for (const auto& entry : _floats) {
        if (entry.first == name) return true;
    }
    return false;
}

}  // namespace platform
