#pragma once
// What the engine knows of a component class by name: how to create one and how to load, copy and dump
// its authored fields. Content files name components by these names. Registration lives in the asset
// module (RegisterComponent<T>), lookup here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class Component;
class FieldReader;
class FieldRemapper;
class FieldWriter;

class ComponentType {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::uint32_t callbacks = 0;
    std::uint32_t typeId = 0;  // ComponentTypeIdOf the class; 0: found from the created component
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, FieldReader&)> read;
    // Copies the authored fields of the first into the second (same type), references remapped.
    std::function<void(const Component&, Component&, FieldRemapper&)> copy;
    std::function<void(Component&, FieldWriter&)> write;

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static ComponentType& Add(ComponentType type);
};

// The registered type of T, or nullptr.
template <class T>
const ComponentType* ComponentTypeOf() {
    static const ComponentType* found = ComponentType::Find(std::type_index(typeid(T)));
    if (!found) return ComponentType::Find(std::type_index(typeid(T)));
    return found;
}

// "Player" for Player, "WeaponController" for Game::Weapon::WeaponController.
std::string ShortTypeName(const std::type_info& type);

}  // namespace platform
