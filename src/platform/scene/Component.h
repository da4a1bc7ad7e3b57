#pragma once
// Components: what game code attaches to scene objects. The engine calls the lifecycle methods below;
// a class overrides the ones it needs. Overrides must be public: the engine finds at compile time
// which per-frame methods a class has, so it walks only those.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/ComponentTypeId.h"
#include "platform/scene/ObjRef.h"

namespace platform {

class GameObject;
class Transform;
class Scene;
class Collider;
class ComponentType;

// The per-frame and notification methods a component class overrides.
enum ComponentCallback : std::uint32_t {
    kCallbackUpdate = 1u << 0,
    kCallbackLateUpdate = 1u << 1,
    kCallbackFixedUpdate = 1u << 2,
    kCallbackTrigger = 1u << 3,
    kCallbackVisibility = 1u << 4,
    kCallbackApplication = 1u << 5,
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const { return *_transform; }
    const std::string& name() const override;
    std::string TypeName() const override;

    // Enabled and on an object that is active in the hierarchy: what the engine calls methods on.
    bool isActiveAndEnabled() const { return _activeAndEnabled; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // The object's layer changed (for the engine's own components that keep it, as colliders do).
    virtual void OnLayerChanged() {}
    // An object somewhere below this one joined or left it (re-parented): called on every object up
    // from the old parent and from the new one (for the engine's own components, as rigid bodies do).
    virtual void OnDescendantsMoved() {}

    const ComponentType* componentType() const { return _type; }
    // The id of the component's own class (see ComponentTypeIdOf).
    std::uint32_t componentTypeId() const { return _typeId; }
    std::uint32_t callbacks() const { return _callbacks; }
    // Rises with each component attached to the scene: the order of the per-type registries.
    std::uint64_t attachOrder() const { return _sequence; }
    // Destroyed: waiting to be freed at the end of the frame.
    bool isDestroyed() const { return _dead; }

    // The component's own enabled flag (Behaviour shows it as enabled()/SetEnabled()).
    bool enabledSelf() const { return _enabled; }
    void SetEnabledSelf(bool enabled);

    // Per-frame calls (kCallbackUpdate, kCallbackLateUpdate, kCallbackFixedUpdate) the engine leaves out
    // for this component while it has nothing to do in them, whatever its enabled state; 0 by default.
    std::uint32_t skippedCalls() const { return _skippedCalls; }
    void SetSkippedCalls(std::uint32_t callbacks);

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    friend class Transform;

    // What the per-frame walks read comes first, next to the object's header: the flags, and the object's
    // transform and object themselves (the transform is kept here so that systems reach it in one step).
    bool _runs = false;              // active, enabled and started: gets per-frame calls
    bool _activeAndEnabled = false;  // between OnEnable and OnDisable
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyRequested = false;
    bool _dead = false;  // destroyed: about to be freed
    Transform* _transform = nullptr;
    GameObject* _gameObject = nullptr;
    std::uint32_t _callbacks = 0;
    std::uint32_t _typeId = 0;
    std::uint32_t _skippedCalls = 0;
    std::uint64_t _sequence = 0;  // order of attachment in its scene: the order of the type registries
    std::uint32_t _frameSlots[3] = {kNoSlot, kNoSlot, kNoSlot};  // places in the scene's per-frame walks
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
    const ComponentType* _type = nullptr;  // its registration (and so its name), when it has one
};

// The component as a T, or nullptr when it is not one: the engine's "is a T" test.
template <class T>
T* ComponentCast(Component* component) {
    if (!component || !IsA<T>(*component, component->componentTypeId())) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);  // an interface beside Component: cast only what matches
    }
}

// Which callbacks T overrides, found from the class that declares each method.
template <class T>
constexpr std::uint32_t CallbacksOf() {
    std::uint32_t flags = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= kCallbackUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= kCallbackLateUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= kCallbackFixedUpdate;
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>)
        flags |= kCallbackTrigger;
    if (!std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
        !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>) {
        flags |= kCallbackVisibility;
    }
    if (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)> ||
        !std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>) {
        flags |= kCallbackApplication;
    }
    return flags;
}

}  // namespace platform
