#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <array>

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"

namespace platform {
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
        if (!frustum.MaySee(model, renderer->mesh)) {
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
