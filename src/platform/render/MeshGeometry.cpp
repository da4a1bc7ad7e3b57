/*
 * Builds the vertices and indices of the unit meshes. Build picks helpers for a shape; they append
 * to the same geometry and offset their indices by the vertex count they started from, so parts
 * can be joined in any order. Indices are 16 bits wide, which limits a mesh to 65536 vertices; the
 * largest here, the capsule, has 850. A change of size must be matched in Frustum::BoundingRadius,
 * or visible objects may be judged out of view.
 */
#include "platform/render/MeshGeometry.h"

#include <cmath>

namespace platform {
namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // pole to pole on a sphere

// The corners go round the edge, and the quad is split along the diagonal from a to c. Its
// vertices are not shared with neighbouring faces, so edges stay hard.
void AddQuad(MeshGeometry& g, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    const auto base = static_cast<std::uint16_t>(g.vertices.size());
    for (const Vector3& p : {a, b, c, d})
        g.vertices.push_back({p, normal});
    for (int i : {0, 1, 2, 0, 2, 3})
        g.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// A flat triangle of a shape that is convex about the origin: its normal points away from the origin.
void AddTriangle(MeshGeometry& g, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 normal = math::Normalize(math::Cross(b - a, c - a));
    // The sum a + b + c points from the origin towards the triangle's middle, so a negative
    // product means the normal faces inwards. Only the normal is flipped; the index order stays as
    // the caller gave it.
    if (math::Dot(normal, a + b + c) < 0.0f) normal = -normal;
    const auto base = static_cast<std::uint16_t>(g.vertices.size());
    for (const Vector3& p : {a, b, c})
        g.vertices.push_back({p, normal});
    for (int i : {0, 1, 2})
        g.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// An icosahedron of radius 0.5 whose corners are pushed in or out by fixed amounts, flat-shaded: a rock.
void AddRock(MeshGeometry& g) {
    // The golden ratio, about 1.618: with it the twelve corners below form a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    const Vector3 corners[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                 {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    // Fixed factors give the same rock each time, with corners 0.44 to 0.6 from the centre. A
    // factor above 1.2 would outgrow the rock's bounding radius of 0.6.
    const float push[12] = {1.1f, 0.92f, 1.0f, 1.15f, 0.9f, 1.05f, 1.2f, 0.95f, 1.0f, 1.12f, 0.88f, 1.04f};
    Vector3 p[12];
    for (int i = 0; i < 12; ++i)
        p[i] = math::Normalize(corners[i]) * (0.5f * push[i]);
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                              {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& f : faces)
        AddTriangle(g, p[f[0]], p[f[1]], p[f[2]]);
}

Vector3 Around(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A ring band between two heights, radii and normals' slopes, around y.
void AddBand(MeshGeometry& g, float y0, float r0, float y1, float r1, float ny0, float ny1,
             bool smoothByRadius) {
    const auto base = static_cast<std::uint16_t>(g.vertices.size());
    // The first column is repeated at the full turn, giving 25 columns for 24 segments, because
    // the last segment below reads the column after it.
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * math::kPi * static_cast<float>(s) / kSegments;
        const Vector3 out{std::cos(a), 0.0f, std::sin(a)};
        Vector3 n0 = math::Normalize(out + Vector3{0, ny0, 0});
        Vector3 n1 = math::Normalize(out + Vector3{0, ny1, 0});
        if (smoothByRadius) {
            n0 = math::Normalize(Vector3{out.x * r0, ny0, out.z * r0});
            n1 = math::Normalize(Vector3{out.x * r1, ny1, out.z * r1});
        }
        g.vertices.push_back({Around(a, r0, y0), n0});
        g.vertices.push_back({Around(a, r1, y1), n1});
    }
    for (int s = 0; s < kSegments; ++s) {
        // Even offsets lie on the y0 edge and odd ones on the y1 edge, so i to i + 3 are the
        // corners of one segment, drawn as two triangles.
        const int i = base + s * 2;
        for (int k : {i, i + 1, i + 3, i, i + 3, i + 2})
            g.indices.push_back(static_cast<std::uint16_t>(k));
    }
}

void AddDisc(MeshGeometry& g, float y, float radius, float normalY) {
    // A fan around a centre vertex. The rim gets vertices of its own instead of sharing the
    // side's, since its normals point along y and must not blend with them.
    const auto centre = static_cast<std::uint16_t>(g.vertices.size());
    g.vertices.push_back({{0, y, 0}, {0, normalY, 0}});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * math::kPi * static_cast<float>(s) / kSegments;
        g.vertices.push_back({Around(a, radius, y), {0, normalY, 0}});
    }
    for (int s = 0; s < kSegments; ++s) {
        g.indices.push_back(centre);
        g.indices.push_back(static_cast<std::uint16_t>(centre + 1 + s));
        g.indices.push_back(static_cast<std::uint16_t>(centre + 2 + s));
    }
}

// Part of a sphere between two latitudes (radians, -pi/2 south pole .. pi/2 north), shifted in y.
void AddSphereZone(MeshGeometry& g, float radius, float lat0, float lat1, int rings, float shiftY) {
    for (int r = 0; r < rings; ++r) {
        // Each ring covers an equal share of the latitudes: the full sphere with 16 rings takes
        // 11.25 degrees for each.
        const float a0 = lat0 + (lat1 - lat0) * static_cast<float>(r) / static_cast<float>(rings);
        const float a1 = lat0 + (lat1 - lat0) * static_cast<float>(r + 1) / static_cast<float>(rings);
        const auto base = static_cast<std::uint16_t>(g.vertices.size());
        for (int s = 0; s <= kSegments; ++s) {
            const float lon = 2.0f * math::kPi * static_cast<float>(s) / kSegments;
            for (float lat : {a0, a1}) {
                // On a sphere the unit direction is also the normal, so the shift in y moves the
                // position and leaves the normal alone. Neighbouring rings repeat their common
                // latitude with equal normals, which keeps the shading smooth.
                const Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
                g.vertices.push_back({n * radius + Vector3{0, shiftY, 0}, n});
            }
        }
        for (int s = 0; s < kSegments; ++s) {
            const int i = base + s * 2;
            for (int k : {i, i + 1, i + 3, i, i + 3, i + 2})
                g.indices.push_back(static_cast<std::uint16_t>(k));
        }
    }
}

}  // namespace

MeshGeometry MeshGeometry::Build(MeshKind kind) {
    MeshGeometry g;
    const float h = 0.5f;
    switch (kind) {
        case MeshKind::Box:
            // Corners go round each box face so that Cross(b - a, c - a) points along the given
            // normal; here (0, 1, 0) x (0, 1, 1) = (1, 0, 0).
            AddQuad(g, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
            AddQuad(g, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
            AddQuad(g, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
            AddQuad(g, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
            AddQuad(g, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
            AddQuad(g, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
            break;
        case MeshKind::Sphere:
            AddSphereZone(g, h, -math::kPi / 2, math::kPi / 2, kRings, 0.0f);
            break;
        case MeshKind::Capsule:
            // Two half spheres moved 0.5 down and up, with a band 1 high between them, make a
            // capsule 2 high.
            AddSphereZone(g, h, -math::kPi / 2, 0.0f, kRings / 2, -h);
            AddBand(g, -h, h, h, h, 0.0f, 0.0f, false);
            AddSphereZone(g, h, 0.0f, math::kPi / 2, kRings / 2, h);
            break;
        case MeshKind::Cylinder:
            AddBand(g, -1.0f, h, 1.0f, h, 0.0f, 0.0f, false);
            AddDisc(g, 1.0f, h, 1.0f);
            AddDisc(g, -1.0f, h, -1.0f);
            break;
        case MeshKind::Cone:
            // The tip's radius is zero, but each column keeps its own tip vertex, as the normals
            // there differ around the axis.
            AddBand(g, -h, h, h, 0.0f, h, h, false);  // slope of a cone 1 high, 0.5 wide at the base
            AddDisc(g, -h, h, -1.0f);
            break;
        case MeshKind::Plane:
            AddQuad(g, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
            break;
        case MeshKind::Quad:
            AddQuad(g, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {0, 0, -1});
            break;
        case MeshKind::Wedge: {
            const Vector3 left = math::Normalize(Vector3{-1, 1, 0});
            const Vector3 right = math::Normalize(Vector3{1, 1, 0});
            AddQuad(g, {-h, -h, -h}, {-h, -h, h}, {0, h, h}, {0, h, -h}, left);
            AddQuad(g, {h, -h, h}, {h, -h, -h}, {0, h, -h}, {0, h, h}, right);
            AddQuad(g, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
            AddTriangle(g, {-h, -h, -h}, {0, h, -h}, {h, -h, -h});
            AddTriangle(g, {h, -h, h}, {0, h, h}, {-h, -h, h});
            break;
        }
        case MeshKind::Rock:
            AddRock(g);
            break;
    }
    // A kind that matches no case comes back as an empty mesh.
    return g;
}

}  // namespace platform
