#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Engine.h"

namespace platform {

namespace {

bool IsMainCandidate(const Camera& camera) {
    return camera.isMain && camera.isActiveAndEnabled();
}

// The first candidate in hierarchy order below `t`.
Camera* FirstMainBelow(const Transform& t) {
    if (!t.gameObject().activeInHierarchy()) return nullptr;
    for (const auto& c : t.gameObject().components()) {
        if (auto* camera = ComponentCast<Camera>(c.get()); camera && IsMainCandidate(*camera)) return camera;
    }
    for (const Transform* child : t.children()) {
        if (Camera* found = FirstMainBelow(*child)) return found;
    }
    return nullptr;
}

}  // namespace

Camera* Camera::main() {
    return Engine::HasCurrent() ? MainOf(Engine::Current().scene()) : nullptr;
}

Camera* Camera::MainOf(const Scene& scene) {
    // From the camera registry: a scene has one or two cameras, so this is as cheap as a cache and
    // never stale (isMain is a plain field). Only when several qualify does hierarchy order decide.
    Camera* first = nullptr;
    for (Camera& camera : scene.ComponentsOf<Camera>()) {
        if (!IsMainCandidate(camera)) continue;
        if (first) {
            for (const Transform* root : scene.roots()) {
                if (Camera* found = FirstMainBelow(*root)) return found;
            }
        }
        first = &camera;
    }
    return first;
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Vector3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    // glm::perspectiveLH_NO's matrix, with our own tangent: what the camera sees decides which objects
    // are told they became visible, so it must come out the same in every build.
    const float tanHalf = math::Tan(fieldOfView * math::kDeg2Rad * 0.5f);
    Matrix4x4 m(0.0f);
    m[0][0] = 1.0f / (aspect * tanHalf);
    m[1][1] = 1.0f / tanHalf;
    m[2][2] = (farClipPlane + nearClipPlane) / (farClipPlane - nearClipPlane);
    m[2][3] = 1.0f;
    m[3][2] = -(2.0f * farClipPlane * nearClipPlane) / (farClipPlane - nearClipPlane);
    return m;
}

}  // namespace platform
