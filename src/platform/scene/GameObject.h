#pragma once
// A scene object: name, physics layer, on/off flag, placement and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string TypeName() const override { return "GameObject"; }

    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    // Attaches a new component of type T. Awake and OnEnable run at once when the object is active.
    template <class T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>();
        T& ref = *component;
        Attach(std::move(component), ComponentTypeOf<T>(), CallbacksOf<T>(), ComponentTypeIdOf<T>());
        return ref;
    }
    // The same, for a type known by its registration (how content files create components).
    Component& AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return _transform;
        } else {
            for (const auto& c : _components) {
                if (T* t = ComponentCast<T>(c.get())) return t;
            }
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (T* t = ComponentCast<T>(c.get())) found.push_back(t);
        }
        return found;
    }
    // Own object first, then depth-first in child order; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : _transform->children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Own object first, then up the parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = _transform; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // False when no component here is exactly of the class with this id (ComponentTypeIdOf); true tells
    // nothing, look at the components. A walk up the parents for a final class (a rigid body) skips
    // the objects without one this way, without reading their components.
    bool MayHaveComponentOfClass(std::uint32_t typeId) const { return (_classBits & ClassBit(typeId)) != 0; }
    // Bit i is set when component i takes trigger contacts (kCallbackTrigger), for the first 64
    // components: a contact reads only those. Past 64 components, every one must be looked at.
    std::uint64_t triggerReceivers() const { return _triggerReceivers; }
    bool isDestroyRequested() const { return _destroyRequested; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component, const ComponentType* type, std::uint32_t callbacks,
                std::uint32_t typeId);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components) {
            if (T* t = ComponentCast<T>(c.get())) found.push_back(t);
        }
        for (Transform* child : _transform->children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    // One bit for each class id modulo 64; a component of unknown class (id 0) sets them all.
    static std::uint64_t ClassBit(std::uint32_t typeId) {
        return typeId == 0 ? ~std::uint64_t{0} : std::uint64_t{1} << (typeId % 64);
    }
    // The class and trigger bits of the components held now (after one leaves).
    void RecountComponentBits();

    std::string _name;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::uint64_t _classBits = 0;  // of every component held, by ClassBit
    std::uint64_t _triggerReceivers = 0;
    std::size_t _sceneIndex = 0;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace platform
