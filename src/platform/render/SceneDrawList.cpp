#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <array>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/TrailRenderer.h"

namespace platform {
namespace {

void AddTrail(const TrailRenderer& trail, const Vector3& eye, float now, std::vector<TrailVertex>& out) {
    const auto& points = trail.points();
    const std::size_t n = points.size();
    if (n < 2) return;
    std::vector<Vector3> left(n), right(n);
    std::vector<Color> colors(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float age = trail.time > 0.0f ? math::Clamp01((now - points[i].time) / trail.time) : 1.0f;
        const float width = math::LerpUnclamped(trail.startWidth, trail.endWidth, age);
        colors[i] = math::Lerp(trail.startColor, trail.endColor, age);
        const Vector3 along = points[std::min(i + 1, n - 1)].position - points[i == 0 ? 0 : i - 1].position;
        Vector3 side = math::Normalize(math::Cross(along, eye - points[i].position));
        if (side == Vector3(0.0f)) side = math::kUp;  // seen end-on
        left[i] = points[i].position - side * (width * 0.5f);
        right[i] = points[i].position + side * (width * 0.5f);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        out.push_back({left[i], colors[i]});
        out.push_back({right[i], colors[i]});
        out.push_back({right[i + 1], colors[i + 1]});
        out.push_back({left[i], colors[i]});
        out.push_back({right[i + 1], colors[i + 1]});
        out.push_back({left[i + 1], colors[i + 1]});
    }
}

}  // namespace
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
    const float now = Time::time();
    for (TrailRenderer* trail : scene.FindObjectsOfType<TrailRenderer>()) {
        if (trail->isActiveAndEnabled()) AddTrail(*trail, list.cameraPosition, now, list.trailVertices);
    }
    for (auto& batches : byMesh) {
        for (auto& batch : batches)
            list.batches.push_back(std::move(batch));
    }
    return list;
}

}  // namespace platform
