/*
 * Builds every mesh kind on the CPU and checks the resulting vertices and indices, with no drawing
 * involved. The tests measure extents, normal direction and distance from the mesh's own origin,
 * the last against the radius that frustum culling uses for the same kind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Frustum.h"
#include "platform/render/MeshGeometry.h"

namespace platform {
namespace {

TEST(MeshGeometry, EveryKindHasItsDocumentedSizeAndValidTriangles) {
    struct Case {
        MeshKind kind;
        Vector3 min, max;
    };
    const Case cases[] = {
        {MeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {MeshKind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {MeshKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {MeshKind::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {MeshKind::Wedge, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const MeshGeometry g = MeshGeometry::Build(c.kind);
        ASSERT_FALSE(g.vertices.empty());
        ASSERT_EQ(g.indices.size() % 3, 0u);
        // The bounds start inverted, so the first vertex replaces both and the result is the
        // mesh's exact extent.
        Vector3 low{1e9f}, high{-1e9f};
        for (const MeshVertex& v : g.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], c.min[axis], 1e-4f);
            EXPECT_NEAR(high[axis], c.max[axis], 1e-4f);
        }
        for (std::uint16_t i : g.indices)
            ASSERT_LT(i, g.vertices.size());
    }
}

TEST(MeshGeometry, ClosedShapesHaveOutwardNormals) {
    // These shapes surround their origin, so an outward normal never points back towards it. A box
    // corner at (0.5, 0.5, 0.5) with normal (1, 0, 0) gives 0.5; a reversed face would give -0.5.
    for (MeshKind kind : {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Wedge,
                          MeshKind::Rock}) {
        SCOPED_TRACE(static_cast<int>(kind));
        for (const MeshVertex& v : MeshGeometry::Build(kind).vertices) {
            EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
        }
    }
}

// The view test culls by a sphere per kind: a vertex outside it could be cut off at the screen's edge.
TEST(MeshGeometry, EveryVertexLiesInsideItsKindsCullingSphere) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        // The cast relies on the kinds being numbered from 0 without gaps.
        const auto kind = static_cast<MeshKind>(k);
        SCOPED_TRACE(k);
        const float radius = Frustum::BoundingRadius(kind);
        float farthest = 0.0f;
        for (const MeshVertex& v : MeshGeometry::Build(kind).vertices)
            farthest = std::max(farthest, glm::length(v.position));
        // A unit box's corners lie sqrt(0.75), about 0.866, from the centre, so its radius must be
        // at least that and not the half side of 0.5.
        EXPECT_LE(farthest, radius + 1e-4f);
        EXPECT_GT(farthest, 0.4f);  // and the mesh is not empty or tiny
    }
}

}  // namespace
}  // namespace platform
