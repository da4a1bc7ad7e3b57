#pragma once
// Draws a procedural mesh at its object's placement with its own material.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/assets/EnumNames.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace platform {

// Unit meshes: box 1 x 1 x 1; sphere of diameter 1; capsule and cylinder 2 high and 1 across (along y);
// cone 1 high with a base of diameter 1 (apex up); plane 10 x 10 on x-z facing up; quad 1 x 1 on x-y
// facing -z; wedge: a roof of 1 x 1 x 1, its ridge along z on top; rock: a faceted lump about 1 across.
// All centred on the origin.
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Wedge, Rock };
inline constexpr int kMeshKindCount = 9;

template <>
struct EnumNames<MeshKind> {
    static constexpr std::array<std::string_view, kMeshKindCount> names{
        "Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad", "Wedge", "Rock"};
};

class VisibilitySystem;

class MeshRenderer : public Behaviour {
public:
    MeshKind mesh = MeshKind::Box;

    ~MeshRenderer() override;
    // Joins the visibility system's list of renderers to look at (see VisibilitySystem). Final: a
    // renderer left off that list while switched on would never be seen.
    void OnEnable() final;

private:
    friend class VisibilitySystem;
    friend struct SceneDrawList;
    // What the per-frame view checks and the draw list read sit beside the mesh, so a renderer costs
    // them as few cache lines as can be.
    bool _visible = false;  // in the main camera's view at the last visibility check
    // The frustum's answer at the visibility check `_viewPass` (0: none), for the draw list to reuse.
    bool _inView = false;
    mutable MeshKind _boundsMesh = MeshKind::Box;
    // The mesh whose sphere this renderer's transform and those above it hold in their reach (-1: none
    // yet): until it is, the renderer is tested on its own.
    std::int8_t _reachMesh = -1;
    std::uint32_t _listSlot = 0;  // its place in the list of the visibility system that holds it
    mutable std::uint32_t _boundsVersion = 0;  // the transform's world version the bounds were made at
    mutable std::uint32_t _radiusVersion = 0;  // and its linear version the radius was made at
    std::uint64_t _viewPass = 0;

    const Transform& placement() const { return transform(); }
    void RefreshBounds() const;

public:
    // The renderer's own material instance.
    Material& material() { return _material; }
    const Material& material() const { return _material; }

    std::string TypeName() const override { return "MeshRenderer"; }

    template <class V>
    void Fields(V& v) {
        v("mesh", mesh);
        v("material", _material);
    }

    // The sphere around the mesh at the object's world placement, the one view tests use. Kept beside
    // the renderer and worked out again only when the transform's world placement or the mesh changed.
    struct Bounds {
        Vector3 centre{0.0f};
        float radius = 0.0f;
    };
    const Bounds& worldBounds() const {
        if (placement().worldVersion() != _boundsVersion || mesh != _boundsMesh) RefreshBounds();
        return _bounds;
    }

private:
    Material _material;
    mutable Bounds _bounds;
    VisibilitySystem* _listedBy = nullptr;  // the visibility system whose list holds it, if any
};

}  // namespace platform
