/*
 * Stores a component's enabled flag and skipped calls, and tells the scene only when a value
 * really changes.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

Component::~Component() = default;

const std::string& Component::name() const {
    return _gameObject->name();
}

std::string Component::TypeName() const {
    // typeid sees the dynamic type, so an unregistered derived class gives its own name.
    return _type ? _type->name : ShortTypeName(typeid(*this));
}

void Component::SetEnabledSelf(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    GameObject& object = *_gameObject;
    // In these cases the new flag is kept but the scene is not called.
    if (!object.activeInHierarchy() || !object.scene().isLive() || !_awoken || _dead) return;
    if (enabled) {
        object.scene().CallEnable(*this);
    } else {
        object.scene().CallDisable(*this);
    }
}

void Component::SetSkippedCalls(std::uint32_t callbacks) {
    // Other bits are dropped: kCallbackUpdate | kCallbackTrigger (1 | 8) is kept as 1.
    callbacks &= kCallbackUpdate | kCallbackLateUpdate | kCallbackFixedUpdate;
    if (_skippedCalls == callbacks) return;
    _skippedCalls = callbacks;
    if (!_dead) _gameObject->scene().UpdateRuns(*this);
}

}  // namespace platform
