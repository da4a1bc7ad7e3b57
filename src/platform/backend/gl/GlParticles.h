#pragma once
// Draws the live scene's particle systems as camera-facing quads (soft round sprites), one instanced
// draw call per system, alpha-blended or additive as each system asks, over the opaque meshes and
// without writing depth. Needs a current GL context for its whole life.

#include <cstddef>
#include <vector>

#include "platform/backend/gl/GlApi.h"
#include "platform/core/Math.h"

namespace platform {

class Scene;

class GlParticles {
public:
    GlParticles();
    ~GlParticles();
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;

    // Returns the number of draw calls made.
    int Draw(const Scene& scene, const Matrix4x4& view, const Matrix4x4& projection);

private:
    GLuint _program = 0, _vao = 0, _corners = 0, _instances = 0;
    GLint _viewProjection = -1, _right = -1, _up = -1;
    std::vector<float> _data;  // kept across frames
    std::vector<std::size_t> _starts;
    std::size_t _capacity = 0;
};

}  // namespace platform
