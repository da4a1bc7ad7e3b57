#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}

const std::string& Component::name() const {
    return _gameObject->name();
}

std::string Component::TypeName() const {
    return _typeName;
}

void Component::SetEnabledSelf(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    GameObject& object = *_gameObject;
    if (!object.activeInHierarchy() || !object.scene().isLive() || !_awoken || _dead) return;
    if (enabled) {
        object.scene().CallEnable(*this);
    } else {
        object.scene().CallDisable(*this);
    }
}

}  // namespace platform
