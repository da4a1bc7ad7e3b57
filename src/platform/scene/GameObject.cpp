/*
 * Builds a game object around its transform and attaches further components, keeping two bit masks
 * in step with the component list. Both AddComponent forms end in Attach, which fills in the
 * component's links, updates the masks, registers it with the scene and, in a live scene, wakes
 * it. The transform skips Attach: the constructor wires it by hand and puts it at index 0.
 */
#include "platform/scene/GameObject.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name) : _name(std::move(name)), _scene(&scene) {
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    transform->_gameObject = this;
    transform->_scene = &scene;
    transform->_transform = _transform;
    transform->_typeId = ComponentTypeIdOf<Transform>();
    transform->_awoken = true;
    _classBits = ClassBit(transform->_typeId);
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go first, the transform last, so a component's destructor can still reach it.
    while (_components.size() > 1)
        _components.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be between 0 and 31, got " + std::to_string(layer), this);
        return;
    }
    if (layer == _layer) return;
    _layer = layer;
    for (const auto& component : _components)
        component->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    const Transform* parent = _transform->parent();
    // A root has no parent to hold it inactive, so its own flag alone decides.
    _scene->SetActiveInHierarchy(*this, parent ? parent->gameObject().activeInHierarchy() : true);
}

// Trigger bits are positions in the list, so removing a component shifts those after it and both
// masks are rebuilt from scratch.
void GameObject::RecountComponentBits() {
    _classBits = 0;
    _triggerReceivers = 0;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        const Component& component = *_components[i];
        _classBits |= ClassBit(component._typeId);
        if ((component._callbacks & kCallbackTrigger) && i < 64) _triggerReceivers |= std::uint64_t{1} << i;
    }
}

Component& GameObject::AddComponent(const ComponentType& type) {
    std::unique_ptr<Component> component = type.create();
    Component& ref = *component;
    // typeid on the reference yields the created object's actual class, not Component.
    const std::uint32_t typeId = type.typeId ? type.typeId : detail::TypeIdFor(typeid(ref));
    Attach(std::move(component), &type, type.callbacks, typeId);
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType* type,
                        std::uint32_t callbacks, std::uint32_t typeId) {
    Component& c = *component;
    c._gameObject = this;
    c._type = type;
    c._typeId = typeId;
    c._transform = _transform;
    c._callbacks = callbacks;
    _classBits |= ClassBit(typeId);
    // Must come before push_back: the current size is the index the new component will get.
    // Shifting a 64-bit value by 64 or more is undefined, so later components get no bit.
    if ((callbacks & kCallbackTrigger) && _components.size() < 64)
        _triggerReceivers |= std::uint64_t{1} << _components.size();
    _components.push_back(std::move(component));
    _scene->AddToRegistries(c);
    // In a scene that is not live the component is stored and listed, but its Awake does not run
    // here.
    if (!_scene->isLive()) return;
    _scene->Register(c);
    if (_activeInHierarchy) {
        c._awoken = true;
        c.Awake();
        // Awake can deactivate the object, or disable or destroy the component, so the state is
        // tested again before enabling.
        if (_activeInHierarchy && c._enabled && !c._dead) _scene->CallEnable(c);
    }
}

}  // namespace platform
