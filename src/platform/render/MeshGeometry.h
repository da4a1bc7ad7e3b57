#pragma once
// Vertices and triangles of the procedural meshes (see MeshKind for their sizes): positions and
// outward normals, indexed triangles. Generated once per kind by the renderer.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

struct MeshVertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three per triangle

    static MeshGeometry Build(MeshKind kind);
};

}  // namespace platform
