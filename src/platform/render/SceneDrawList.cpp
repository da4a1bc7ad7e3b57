/*
 * Flattens the live scene into lists ready to draw. Rebuild empties the old contents, then reads
 * the camera before anything else, because culling needs its matrices and trails turn towards its
 * position; lights, renderers and trails follow. Without a main camera it stops there, with the
 * lists empty and the settings already copied. Emptied batches wait in a spare pool from which
 * NewBatch refills, so instance storage outlives the frame.
 */
#include "platform/render/SceneDrawList.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/VisibilitySystem.h"

namespace platform {

SceneDrawList SceneDrawList::Build(const Scene& scene, const RenderSettings& settings, float aspect) {
    SceneDrawList list;
    list.Rebuild(scene, settings, aspect);
    return list;
}

void SceneDrawList::Rebuild(const Scene& scene, const RenderSettings& renderSettings, float aspect) {
    Clear();
    settings = renderSettings;
    const Camera* camera = Camera::MainOf(scene);
    if (!camera) return;  // nothing to look through: only the clear colour
    hasCamera = true;
    background = camera->backgroundColor;
    view = camera->ViewMatrix();
    projection = camera->ProjectionMatrix(aspect);
    cameraPosition = camera->transform().position();

    for (const Light& light : scene.ComponentsOf<Light>()) {
        if (!light.isActiveAndEnabled()) continue;
        // Checked after the enabled test, so switched-off lights take no slot; the first four
        // active ones in scene order are used.
        if (static_cast<int>(lights.size()) == kMaxLights) break;
        lights.push_back({light.direction(), light.color, light.intensity});
    }
    AddRenderers(scene);
    AddTrails(scene);
}

void SceneDrawList::Clear() {
    hasCamera = false;
    background = Color{0.0f, 0.0f, 0.0f, 1.0f};
    view = projection = Matrix4x4(1.0f);
    cameraPosition = Vector3(0.0f);
    lights.clear();
    for (DrawBatch& batch : batches) {
        // Clearing keeps the instance vector's capacity, and the move carries it into the pool.
        batch.instances.clear();
        _spareBatches.push_back(std::move(batch));
    }
    batches.clear();
    trailVertices.clear();
    rendererCount = 0;
    culledCount = 0;
}

DrawBatch& SceneDrawList::NewBatch(MeshKind mesh) {
    if (_spareBatches.empty()) {
        batches.push_back({mesh, {}});
        batches.back().instances.reserve(kMaxInstancesPerBatch);  // never grows after
    } else {
        batches.push_back(std::move(_spareBatches.back()));
        _spareBatches.pop_back();
        // A spare batch arrives empty from Clear, so only its mesh has to be set.
        batches.back().mesh = mesh;
    }
    return batches.back();
}

void SceneDrawList::AddRenderers(const Scene& scene) {
    static const int kDamage = Material::PropertyToID("_Damage");
    static const int kDeadValue = Material::PropertyToID("_DeadValue");
    const auto renderers = scene.ComponentsOf<MeshRenderer>();
    const Frustum frustum(projection * view);
    // When this frame's visibility check looked through the same view and nothing has moved since, its
    // answer per renderer stands (one switched on after it is tested here).
    const VisibilitySystem* visibility = VisibilitySystem::For(scene);
    // Pass 0 means there is no answer to reuse, and each active renderer is tested against the
    // frustum.
    const std::uint64_t pass = visibility ? visibility->PassStillValid(scene, frustum) : 0;
    // Each instance is copied once, straight into the batch of its mesh being filled.
    constexpr std::size_t kNone = ~std::size_t{0};
    std::array<std::size_t, kMeshKindCount> filling;
    filling.fill(kNone);
    for (auto at = renderers.begin(); at != renderers.end(); ++at) {
        const MeshRenderer& renderer = *at;
        if (!renderer.isActiveAndEnabled()) continue;
        // The stored answer counts only if it came from this very pass and for the mesh the
        // renderer has now; a mesh swapped since then has a different sphere.
        const bool inView = pass != 0 && renderer._viewPass == pass && renderer._boundsMesh == renderer.mesh
                                ? renderer._inView
                                : frustum.MaySee(renderer);
        if (!inView) {
            ++culledCount;
            continue;
        }
        // An index rather than a pointer, since adding a batch may move the others in memory.
        std::size_t& b = filling[static_cast<std::size_t>(renderer.mesh)];
        // A full batch is left as it is and another begun: 2500 visible boxes make batches of
        // 1024, 1024 and 452.
        if (b == kNone || batches[b].instances.size() == kMaxInstancesPerBatch) {
            NewBatch(renderer.mesh);
            b = batches.size() - 1;
        }
        const Material& m = renderer.material();
        batches[b].instances.push_back(
            {renderer.placement().localToWorldMatrix(), m.color, m.GetFloat(kDamage), m.GetFloat(kDeadValue)});
        ++rendererCount;
    }
    // Batches of one mesh after another, each mesh's in renderer order: they were made in the order they
    // filled up, so a stable sort by mesh puts them in place (a handful of batches, sorted in place).
    for (std::size_t i = 1; i < batches.size(); ++i) {
        // The strict comparison never swaps equal meshes: Box, Sphere, Box becomes Box, Box,
        // Sphere with the fuller box batch still first. This has to follow the loop above, whose
        // stored indices it invalidates.
        for (std::size_t j = i; j > 0 && batches[j].mesh < batches[j - 1].mesh; --j)
            std::swap(batches[j], batches[j - 1]);
    }
}

void SceneDrawList::AddTrails(const Scene& scene) {
    const float now = Time::time();
    for (const TrailRenderer& trail : scene.ComponentsOf<TrailRenderer>()) {
        if (trail.isActiveAndEnabled()) AddTrail(trail, now);
    }
}

void SceneDrawList::AddTrail(const TrailRenderer& trail, float now) {
    const auto& points = trail.points();
    const std::size_t n = points.size();
    // A single point gives no direction to build a strip along.
    if (n < 2) return;
    _left.resize(n);
    _right.resize(n);
    _trailColors.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Age runs from 0 for a new point to 1 at the end of the trail's time: 0.5 s into a time
        // of 2 gives 0.25, and a width going from 0.4 to 0 is then 0.3. A time of zero counts as
        // fully aged, which avoids the division.
        const float age = trail.time > 0.0f ? math::Clamp01((now - points[i].time) / trail.time) : 1.0f;
        const float width = math::LerpUnclamped(trail.startWidth, trail.endWidth, age);
        _trailColors[i] = math::Lerp(trail.startColor, trail.endColor, age);
        // The direction spans both neighbours, which smooths corners; at either end the point
        // itself stands in for the missing one.
        const Vector3 along = points[std::min(i + 1, n - 1)].position - points[i == 0 ? 0 : i - 1].position;
        // Perpendicular to both the trail and the line to the camera, so the strip shows its full
        // width.
        Vector3 side = math::Normalize(math::Cross(along, cameraPosition - points[i].position));
        if (side == Vector3(0.0f)) side = math::kUp;  // seen end-on
        _left[i] = points[i].position - side * (width * 0.5f);
        _right[i] = points[i].position + side * (width * 0.5f);
    }
    // Each gap between points becomes two triangles sharing a diagonal, so 5 points give 24
    // vertices. Neighbouring pieces reuse the same edge points and leave no cracks, and separate
    // trails never join up.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        trailVertices.push_back({_left[i], _trailColors[i]});
        trailVertices.push_back({_right[i], _trailColors[i]});
        trailVertices.push_back({_right[i + 1], _trailColors[i + 1]});
        trailVertices.push_back({_left[i], _trailColors[i]});
        trailVertices.push_back({_right[i + 1], _trailColors[i + 1]});
        trailVertices.push_back({_left[i + 1], _trailColors[i + 1]});
    }
}

}  // namespace platform
