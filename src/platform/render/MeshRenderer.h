#pragma once
// Draws a procedural mesh at its object's placement with its own material.

#include <array>
#include <string_view>

#include "platform/assets/EnumNames.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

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

class MeshRenderer : public Behaviour {
public:
    MeshKind mesh = MeshKind::Box;

    // The renderer's own material instance.
    Material& material() { return _material; }
    const Material& material() const { return _material; }

    std::string TypeName() const override { return "MeshRenderer"; }

    template <class V>
    void Fields(V& v) {
        v("mesh", mesh);
        v("material", _material);
    }

private:
    friend class VisibilitySystem;
    Material _material;
    bool _visible = false;  // in the main camera's view at the last visibility check
};

}  // namespace platform
