#pragma once
// What the 3D pass draws this frame, gathered from the live scene without touching the GPU: the main
// camera, up to kMaxLights directional lights, the render settings and the mesh renderers grouped by
// mesh into instanced batches of at most kMaxInstancesPerBatch, one draw call each. Renderers whose
// bounding sphere lies wholly outside the camera's view are left out. Trails become camera-facing
// strips, their colour and width running from the start values at the head to the end values at the
// oldest point. A list kept across frames and refilled with Rebuild reuses its storage, so a steady
// frame allocates nothing.

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"

namespace platform {

class TrailRenderer;

// Laid out as the renderer's per-instance attributes, so a batch uploads as it is.
struct MeshInstance {
    Matrix4x4 model{1.0f};
    Color color;
    float damage = 0.0f;     // "_Damage"
    float deadValue = 0.0f;  // "_DeadValue"
};
static_assert(sizeof(MeshInstance) == 22 * sizeof(float), "MeshInstance is uploaded as 22 packed floats");

struct DrawBatch {
    MeshKind mesh = MeshKind::Box;
    std::vector<MeshInstance> instances;
};

// One corner of a trail's strip (the strips are drawn as plain triangles, blended, unlit).
struct TrailVertex {
    Vector3 position{0.0f};
    Color color;
};

struct DirectionalLight {
    Vector3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color color;
    float intensity = 1.0f;
};

struct SceneDrawList {
    static constexpr int kMaxLights = 4;
    static constexpr std::size_t kMaxInstancesPerBatch = 1024;

    bool hasCamera = false;
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 cameraPosition{0.0f};
    std::vector<DirectionalLight> lights;
    RenderSettings settings;
    std::vector<DrawBatch> batches;
    std::vector<TrailVertex> trailVertices;  // three per triangle, every trail in one list
    int rendererCount = 0;                   // drawn
    int culledCount = 0;                     // outside the view

    int drawCalls() const { return static_cast<int>(batches.size()); }  // meshes
    int trailDrawCalls() const { return trailVertices.empty() ? 0 : 1; }

    // aspect: the screen's width / height.
    static SceneDrawList Build(const Scene& scene, const RenderSettings& settings, float aspect);
    // The same into this list, keeping its storage.
    void Rebuild(const Scene& scene, const RenderSettings& settings, float aspect);

private:
    void Clear();
    void AddRenderers(const Scene& scene);
    void AddTrails(const Scene& scene);
    void AddTrail(const TrailRenderer& trail, float now);
    DrawBatch& NewBatch(MeshKind mesh);

    std::vector<DrawBatch> _spareBatches;  // emptied batches, storage kept
    std::vector<Vector3> _left, _right;                             // a trail's two edges
    std::vector<Color> _trailColors;
};

}  // namespace platform
