#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <array>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace platform {
namespace {

// The six planes of the view volume (left, right, bottom, top, near, far), facing inwards.
struct Frustum {
    std::array<Vector4, 6> planes;

    explicit Frustum(const Matrix4x4& viewProjection) {
        const Matrix4x4 m = glm::transpose(viewProjection);  // rows of the matrix
        planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (Vector4& p : planes)
            p /= glm::length(Vector3(p));
    }
    bool Outside(const Vector3& centre, float radius) const {
        for (const Vector4& p : planes) {
            if (glm::dot(Vector3(p), centre) + p.w < -radius) return true;
        }
        return false;
    }
};

}  // namespace

float SceneDrawList::BoundingRadius(MeshKind mesh) {
    switch (mesh) {
        case MeshKind::Box:
            return 0.8661f;  // half the diagonal of the unit cube
        case MeshKind::Sphere:
            return 0.5f;
        case MeshKind::Capsule:
            return 1.0f;
        case MeshKind::Cylinder:
            return 1.1181f;  // sqrt(1 + 0.25)
        case MeshKind::Cone:
            return 0.7072f;
        case MeshKind::Plane:
            return 7.0711f;
        case MeshKind::Quad:
            return 0.7072f;
    }
    return 1.0f;
}

SceneDrawList SceneDrawList::Build(const Scene& scene, const RenderSettings& settings, float aspect) {
    SceneDrawList list;
    list.settings = settings;

    for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
        if (!camera->isActiveAndEnabled() || !camera->isMain) continue;
        list.hasCamera = true;
        list.background = camera->backgroundColor;
        list.view = camera->ViewMatrix();
        list.projection = camera->ProjectionMatrix(aspect);
        list.cameraPosition = camera->transform().position();
        break;
    }
    if (!list.hasCamera) return list;  // nothing to look through: only the clear colour

    for (Light* light : scene.FindObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled()) continue;
        if (static_cast<int>(list.lights.size()) == kMaxLights) break;
        list.lights.push_back({light->direction(), light->color, light->intensity});
    }

    const Frustum frustum(list.projection * list.view);
    std::array<std::vector<DrawBatch>, kMeshKindCount> byMesh;
    for (MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        const Matrix4x4& model = renderer->transform().localToWorldMatrix();
        const float scale = std::max(
            {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
        if (frustum.Outside(Vector3(model[3]), BoundingRadius(renderer->mesh) * scale)) {
            ++list.culledCount;
            continue;
        }
        auto& batches = byMesh[static_cast<std::size_t>(renderer->mesh)];
        if (batches.empty() || batches.back().instances.size() == kMaxInstancesPerBatch) {
            batches.push_back({renderer->mesh, {}});
            batches.back().instances.reserve(64);
        }
        const Material& m = renderer->material();
        batches.back().instances.push_back({model, m.color, m.GetFloat("_Damage"), m.GetFloat("_DeadValue")});
        ++list.rendererCount;
    }
    for (auto& batches : byMesh) {
        for (auto& batch : batches)
            list.batches.push_back(std::move(batch));
    }
    return list;
}

}  // namespace platform
