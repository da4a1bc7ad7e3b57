#include "platform/core/Object.h"

namespace platform {

Object::Object() : _liveness(std::make_shared<detail::Liveness>()) {
    _liveness->object = this;
}

Object::~Object() {
    _liveness->object = nullptr;
}

std::string Object::ToString() const {
    return name() + " (" + TypeName() + ")";
}

}  // namespace platform
