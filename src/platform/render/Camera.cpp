#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Engine.h"

namespace platform {

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    for (Camera* camera : Engine::Current().scene().FindObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled() && camera->isMain) return camera;
    }
    return nullptr;
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Vector3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect, nearClipPlane, farClipPlane);
}

}  // namespace platform
