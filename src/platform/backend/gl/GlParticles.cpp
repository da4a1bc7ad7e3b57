/*
 * Draws particles in two walks over the scene's systems. The first packs the live particles into
 * one array, noting where each system starts, and uploads it in one go; the second issues one
 * instanced draw per system from its own part of the buffer. Draw leaves the depth test as it
 * finds it, so the caller must have it enabled for meshes to hide particles behind them.
 */
#include "platform/backend/gl/GlParticles.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/backend/gl/GlShader.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// Spreads the quad along the camera's axes around the particle's centre, so it faces the camera
// whatever the view.
const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = iColor;
    vec3 world = iCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iCenterSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The radius is scaled so that 1 is the middle of a quad's edge: alpha is full up to 0.6, fades to
// 0 at 1, and the corners, at about 1.41, are discarded.
const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
    float r = length(vCorner) * 2.0;
    float a = vColor.a * (1.0 - smoothstep(0.6, 1.0, r));
    if (a <= 0.003) discard;
    outColor = vec4(vColor.rgb, a);
}
)";

// Position (3), size (1) and colour (4), matching the two instance attributes and the insert in
// Draw.
constexpr int kFloatsPerParticle = 8;

}  // namespace

GlParticles::GlParticles() {
    _program = LinkProgram(kParticleVertex, kParticleFragment);
    _viewProjection = glGetUniformLocation(_program, "uViewProjection");
    _right = glGetUniformLocation(_program, "uRight");
    _up = glGetUniformLocation(_program, "uUp");

    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    // Two triangles forming a square of side 1, so the particle's size is its full width, not its
    // radius.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &_corners);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &_instances);
    // The per-instance attributes get their divisor here but no pointer, since the offset differs
    // for each system and Draw sets it.
    glEnableVertexAttribArray(1);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

GlParticles::~GlParticles() {
    glDeleteProgram(_program);
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_corners);
    glDeleteBuffers(1, &_instances);
}

int GlParticles::Draw(const Scene& scene, const Matrix4x4& view, const Matrix4x4& projection) {
    // Every live particle of every system into one buffer, world positions, sizes and colours at their age.
    _data.clear();
    _starts.clear();
    for (const ParticleSystem& system : scene.ComponentsOf<ParticleSystem>()) {
        if (!system.isActiveAndEnabled() || system.particles().empty()) continue;
        // An index in particles, not floats: after a first system of 3 particles the array holds
        // 24 floats, so the next starts at 3.
        _starts.push_back(_data.size() / kFloatsPerParticle);
        const Matrix4x4 toWorld = system.SimulationToWorld();
        for (const Particle& p : system.particles()) {
            const Vector3 world = Vector3(toWorld * glm::vec4(p.position, 1.0f));
            const Color c = system.ColorOf(p);
            _data.insert(_data.end(), {world.x, world.y, world.z, system.SizeOf(p), c.r, c.g, c.b, c.a});
        }
    }
    if (_starts.empty()) return 0;

    const std::size_t bytes = _data.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    // Grows by doubling, so 40000 bytes take the capacity from 16384 to 65536. New storage drops
    // the old contents, which is fine as the whole array is uploaded next.
    if (bytes > _capacity) {
        std::size_t grown = _capacity ? _capacity : 16384;
        while (grown < bytes)
            grown *= 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grown), nullptr, GL_DYNAMIC_DRAW);
        _capacity = grown;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _data.data());

    glUseProgram(_program);
    const Matrix4x4 viewProjection = projection * view;
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The camera's right and up axes are the first two rows of the view matrix.
    glUniform3f(_right, view[0][0], view[1][0], view[2][0]);
    glUniform3f(_up, view[0][1], view[1][1], view[2][1]);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_vao);
    constexpr GLsizei stride = kFloatsPerParticle * sizeof(float);
    int calls = 0, index = 0;
    // Must skip the same systems in the same order as the first walk, or the starts no longer
    // match their systems.
    for (const ParticleSystem& system : scene.ComponentsOf<ParticleSystem>()) {
        if (!system.isActiveAndEnabled() || system.particles().empty()) continue;
        const std::size_t first = _starts[static_cast<std::size_t>(index++)];
        const auto offset = reinterpret_cast<const void*>(first * stride);
        // OpenGL ES 3.0 has no base instance for draws, so the pointers are moved instead: a start
        // of 3 puts positions at byte 96 and colours at 112. They refer to the instance buffer,
        // still bound from the upload.
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, offset);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(first * stride + 4 * sizeof(float)));
        if (system.blend == ParticleBlend::Additive) {
            // Additive particles brighten what is behind them and leave the target's alpha
            // unchanged.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(system.particles().size()));
        ++calls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace platform
