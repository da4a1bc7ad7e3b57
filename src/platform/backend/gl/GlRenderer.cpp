/*
 * Draws a frame in a fixed order: the scene, colour grading over it, then the UI, which stays
 * ungraded and at full resolution. The constructor links the programs and creates the buffers;
 * frames refill those buffers and enlarge them when needed. DrawScene rebuilds the draw list that
 * DrawMeshes also reads, and draws meshes before trails and particles, because the see-through
 * layers are tested against the depth the meshes wrote. Steps share GL state, so each one sets
 * what it needs and turns depth writes back on. A current GL context is needed from construction
 * to destruction.
 */
#include "platform/backend/gl/GlRenderer.h"

#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "platform/backend/gl/GlShader.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/packages/dynres/DynamicResolution.h"
#include "platform/render/MeshGeometry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneDrawList.h"
#include "platform/ui/UiDrawList.h"

namespace platform {
namespace {

// The model matrix arrives as four per-instance columns, which lets one draw place many copies of
// a mesh. World position is passed on for the fog distance.
const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec2 iParams;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec2 vParams;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProjection * world;
}
)";

// Ambient light blends from the equator colour towards sky or ground by how far the normal points
// up or down. The order of the later mixes matters: the flash comes after the darkening, so a full
// flash is white at any health, and fog comes last and covers both. With fog from 10 to 50, a
// point 30 away keeps half its own colour.
const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec2 vParams;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform int uLightCount;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform vec3 uCameraPosition;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    vec3 light = ambient;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    }
    vec3 color = vColor.rgb * light;
    color = mix(color, vec3(0.0), clamp(vParams.y, 0.0, 1.0) * 0.8);  // _DeadValue: darker as health drops
    color = mix(color, vec3(1.0), clamp(vParams.x, 0.0, 1.0));        // _Damage: the hit flash
    if (uFog.z > 0.5) {
        float distance = length(vWorld - uCameraPosition);
        float keep = clamp((uFog.y - distance) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        color = mix(uFogColor, color, keep);
    }
    outColor = vec4(color, 1.0);
}
)";

// Trail vertices are already in world space, so no model matrix is applied.
const char* kTrailVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kTrailFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// Maps pixels to clip space with the origin at the bottom left: on an 800 x 600 screen, (400, 300)
// lands at (0, 0) and (800, 600) at (1, 1).
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPicture;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vPicture;
void main() {
    vUv = aUv;
    vColor = aColor;
    vPicture = aPicture;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyphs are drawn from a distance field: coverage rises from 0 to 1 around the edge value, over a
// band that follows the on-screen rate of change, so edges stay smooth at different sizes. The
// band's half-width is at least 0.02, which keeps smoothstep's two limits apart where the field is
// flat. Pictures use their own colour and alpha, multiplied by the tint.
const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vPicture;
uniform sampler2D uAtlas;
uniform sampler2D uPictures;
uniform float uEdge;
out vec4 outColor;
void main() {
    // Both are sampled outside any branch: fwidth needs every pixel of the quad to run it.
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.02);
    float coverage = smoothstep(uEdge - w, uEdge + w, d);
    vec4 picture = texture(uPictures, vUv);
    outColor = vPicture > 0.5 ? vColor * picture : vec4(vColor.rgb, vColor.a * coverage);
}
)";

void SetColor3(GLint location, const Color& c, float intensity = 1.0f) {
    glUniform3f(location, c.r * intensity, c.g * intensity, c.b * intensity);
}

}  // namespace

GlRenderer::GlRenderer(const FontAtlas& font) : _font(font) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // shader compilers keep caches for the process's life
#endif
    _meshProgram = LinkProgram(kMeshVertex, kMeshFragment);
    _uiProgram = LinkProgram(kUiVertex, kUiFragment);
    _trailProgram = LinkProgram(kTrailVertex, kTrailFragment);
    glGenVertexArrays(1, &_trailVao);
    // The attribute setup below is recorded in this vertex array, together with the buffer bound
    // when each pointer is set, so drawing trails later only needs the array bound.
    glBindVertexArray(_trailVao);
    glGenBuffers(1, &_trailBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _trailBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(TrailVertex),
                          reinterpret_cast<const void*>(offsetof(TrailVertex, color)));
    glBindVertexArray(0);
    // Must exist before CreateMeshes, which ties the instance attributes of each mesh's vertex
    // array to it.
    glGenBuffers(1, &_instanceBuffer);
    CreateMeshes();
    CreateUi();
    // Runs after linking, since locations belong to a linked program.
    FindUniforms();
}

// Looks the locations up once so that frames avoid queries by name. A name the program does not
// use gives -1, which the glUniform calls silently ignore.
void GlRenderer::FindUniforms() {
    const auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
    MeshUniforms& m = _meshUniforms;
    m.viewProjection = at(_meshProgram, "uViewProjection");
    m.lightDirection = at(_meshProgram, "uLightDirection");
    m.lightColor = at(_meshProgram, "uLightColor");
    m.lightCount = at(_meshProgram, "uLightCount");
    m.ambientSky = at(_meshProgram, "uAmbientSky");
    m.ambientEquator = at(_meshProgram, "uAmbientEquator");
    m.ambientGround = at(_meshProgram, "uAmbientGround");
    m.fogColor = at(_meshProgram, "uFogColor");
    m.fog = at(_meshProgram, "uFog");
    m.cameraPosition = at(_meshProgram, "uCameraPosition");
    _uiUniforms.screen = at(_uiProgram, "uScreen");
    _uiUniforms.edge = at(_uiProgram, "uEdge");
    _uiUniforms.atlas = at(_uiProgram, "uAtlas");
    _uiUniforms.pictures = at(_uiProgram, "uPictures");
    _trailViewProjection = at(_trailProgram, "uViewProjection");
}

// Leaves the buffer bound whether or not it grew, and callers rely on that for the upload that
// follows. Capacity starts at 4096 and doubles, so a request for 10000 bytes allocates 16384.
// Growing discards the contents, so reserve the full size before writing the first part.
void GlRenderer::Reserve(GLenum target, GLuint buffer, std::size_t bytes, std::size_t& capacity) {
    glBindBuffer(target, buffer);
    if (bytes <= capacity) return;
    std::size_t grown = capacity ? capacity : 4096;
    while (grown < bytes)
        grown *= 2;
    glBufferData(target, static_cast<GLsizeiptr>(grown), nullptr, GL_DYNAMIC_DRAW);
    capacity = grown;
}

// The grading and particle passes delete their own GL objects in their destructors, which run
// after this body, so the context must outlive the whole renderer.
GlRenderer::~GlRenderer() {
    for (Mesh& m : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteVertexArrays(1, &_uiVao);
    glDeleteBuffers(1, &_uiBuffer);
    glDeleteTextures(1, &_atlas);
    glDeleteTextures(1, &_pictures);
    glDeleteProgram(_meshProgram);
    glDeleteProgram(_uiProgram);
    glDeleteProgram(_trailProgram);
    glDeleteVertexArrays(1, &_trailVao);
    glDeleteBuffers(1, &_trailBuffer);
}

// Builds one vertex array per mesh kind, stored at the kind's own value so that DrawMeshes can
// index by it. Each combines the mesh's fixed vertices with the instance buffer shared by all
// kinds.
void GlRenderer::CreateMeshes() {
    for (int k = 0; k < kMeshKindCount; ++k) {
        const MeshGeometry geometry = MeshGeometry::Build(static_cast<MeshKind>(k));
        Mesh& mesh = _meshes[static_cast<std::size_t>(k)];
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                     geometry.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &mesh.indices);
        // The index buffer binding is part of the vertex array's state, so it has to be made while
        // this mesh's array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint16_t)),
                     geometry.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(geometry.indices.size());

        // An attribute pointer captures the buffer bound at that moment; without this switch the
        // instance attributes would read from the mesh's vertices.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        constexpr GLsizei stride = sizeof(MeshInstance);
        for (GLuint i = 0; i < 4; ++i) {  // the model matrix, one column per attribute
            glEnableVertexAttribArray(2 + i);
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(i * 4 * sizeof(float)));
            // A divisor of 1 advances the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(2 + i, 1);
        }
        glEnableVertexAttribArray(6);
        // Colour follows the 16 matrix floats, at byte 64, and the two parameters follow it at
        // byte 80. DrawMeshes repeats these offsets, so a change to the instance layout must be
        // made in both places.
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(16 * sizeof(float)));
        glVertexAttribDivisor(6, 1);
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(20 * sizeof(float)));
        glVertexAttribDivisor(7, 1);
    }
    glBindVertexArray(0);
}

void GlRenderer::CreateUi() {
    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // Glyph rows are one byte per pixel with no padding. Under GL's default alignment of 4, a
    // 510-pixel row would be read as 512 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _font.width, _font.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 _font.pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &_uiVao);
    glBindVertexArray(_uiVao);
    glGenBuffers(1, &_uiBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _uiBuffer);
    // Each vertex holds position (2), UV (2), colour (4) and the picture flag (1), which puts the
    // attributes at bytes 0, 8, 16 and 32. DrawUi must write them in the same order.
    constexpr GLsizei stride = kUiVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
    glBindVertexArray(0);

    glGenTextures(1, &_pictures);
    glBindTexture(GL_TEXTURE_2D, _pictures);
    const std::uint8_t clear[4] = {0, 0, 0, 0};  // until the first picture arrives
    // The UI shader samples this texture even for glyphs, so it gets valid one-pixel storage from
    // the start.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Scales only the scene: a reduced frame is drawn into the scene target and brought back to full
// size by End, before grading and UI run at the real width and height. An empty size returns zero
// work without touching GL.
RenderStats GlRenderer::Render(Engine& engine, int width, int height) {
    RenderStats stats;
    if (width <= 0 || height <= 0) return stats;
    const float scale = DynamicResolution::RenderScale();
    // The target is created the first time a scale below 0.999 is asked for; values closer to 1
    // count as full resolution and skip the extra pass.
    if (scale < 0.999f && !_sceneTarget) {
        _sceneTarget = std::make_unique<GlSceneTarget>(
            LinkProgram(kFullScreenVertexSource, GlSceneTarget::kFragmentSource));
    }
    // If Begin returns false, the scene is drawn directly at full size, so the frame still
    // appears.
    if (scale < 0.999f && _sceneTarget->Begin(width, height, scale)) {
        DrawScene(engine, _sceneTarget->width(), _sceneTarget->height(), stats);
        _sceneTarget->End(width, height);
    } else {
        glViewport(0, 0, width, height);
        DrawScene(engine, width, height, stats);
    }
    // Grading has to follow End, because it reads the framebuffer that is bound at full size.
    if (const ShadowsMidtonesHighlights* grading = PostProcessVolume::ActiveGrading();
        grading && !grading->IsIdentity()) {
        if (!_grading)
            _grading = std::make_unique<GlColorGrading>(
                LinkProgram(kFullScreenVertexSource, GlColorGrading::kFragmentSource));
        _grading->Apply(*grading, width, height);
    }
    DrawUi(engine, width, height, stats);
    return stats;
}

void GlRenderer::DrawScene(Engine& engine, int width, int height, RenderStats& stats) {
    // Taken from the size being drawn to, which may be the reduced one; the caller guards against
    // a zero height on the direct path.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    _drawList.Rebuild(engine.scene(), RenderSettings::Of(engine), aspect);
    const SceneDrawList& list = _drawList;
    glClearColor(list.background.r, list.background.g, list.background.b, 1.0f);
    glClearDepthf(1.0f);
    // Has to precede the clear: with depth writes masked off, glClear would leave the old depth
    // values in place.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is just the background colour, though Render still goes on to
    // grading and UI.
    if (!list.hasCamera) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a triangle are drawn, so the meshes do not depend on winding order.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(_meshProgram);
    const MeshUniforms& u = _meshUniforms;
    const Matrix4x4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Room for four lights of three floats, matching the shader's arrays. Unused slots stay zero,
    // and the light count stops the shader's loop before them.
    float directions[12] = {}, colors[12] = {};
    for (std::size_t i = 0; i < list.lights.size(); ++i) {
        const DirectionalLight& l = list.lights[i];
        // The direction is the way the light travels; the shader negates it, so a surface facing
        // the light gets a positive dot product.
        const Vector3 d = math::Normalize(l.direction);
        for (int c = 0; c < 3; ++c)
            directions[i * 3 + static_cast<std::size_t>(c)] = d[c];
        // Intensity is folded into the colour, so the shader has no separate factor: red 0.5 at
        // intensity 2 is sent as 1.
        colors[i * 3 + 0] = l.color.r * l.intensity;
        colors[i * 3 + 1] = l.color.g * l.intensity;
        colors[i * 3 + 2] = l.color.b * l.intensity;
    }
    glUniform3fv(u.lightDirection, 4, directions);
    glUniform3fv(u.lightColor, 4, colors);
    glUniform1i(u.lightCount, static_cast<GLint>(list.lights.size()));
    const RenderSettings& s = list.settings;
    SetColor3(u.ambientSky, s.ambientSkyColor);
    SetColor3(u.ambientEquator, s.ambientEquatorColor);
    SetColor3(u.ambientGround, s.ambientGroundColor);
    SetColor3(u.fogColor, s.fogColor);
    // The on/off flag travels as 1 or 0 in the third component, and the shader tests it against
    // 0.5.
    glUniform3f(u.fog, s.fogStartDistance, s.fogEndDistance, s.fog ? 1.0f : 0.0f);
    glUniform3f(u.cameraPosition, list.cameraPosition.x, list.cameraPosition.y, list.cameraPosition.z);
    DrawMeshes(stats);

    if (!list.trailVertices.empty()) {  // see-through strips over the meshes, not hiding each other
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Trails are still tested against mesh depth, but writing none lets overlapping strips
        // blend with each other and with the particles drawn later.
        glDepthMask(GL_FALSE);
        glUseProgram(_trailProgram);
        glUniformMatrix4fv(_trailViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(_trailVao);
        const std::size_t bytes = list.trailVertices.size() * sizeof(TrailVertex);
        // Reserve also binds the trail buffer, which the upload on the next line needs.
        Reserve(GL_ARRAY_BUFFER, _trailBuffer, bytes, _trailCapacity);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.trailVertices.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.trailVertices.size()));
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        stats.trailDrawCalls = list.trailDrawCalls();
    }
    // Runs while the depth test is still on, since the particle pass does not enable it itself.
    _particles.Draw(engine.scene(), list.view, list.projection);
    glBindVertexArray(0);
}

void GlRenderer::DrawMeshes(RenderStats& stats) {
    // Every batch goes into one instance buffer, one after another; each draw points the instance
    // attributes at its own part.
    std::size_t total = 0;
    for (const DrawBatch& batch : _drawList.batches)
        total += batch.instances.size();
    if (total == 0) return;
    // Room for all batches is made up front, because growing the buffer partway would discard the
    // batches already uploaded.
    Reserve(GL_ARRAY_BUFFER, _instanceBuffer, total * sizeof(MeshInstance), _instanceCapacity);
    std::size_t offset = 0;
    for (const DrawBatch& batch : _drawList.batches) {
        const std::size_t bytes = batch.instances.size() * sizeof(MeshInstance);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                        batch.instances.data());
        const Mesh& mesh = _meshes[static_cast<std::size_t>(batch.mesh)];
        glBindVertexArray(mesh.vao);
        constexpr GLsizei stride = sizeof(MeshInstance);
        // Turns a float position within an instance into a byte offset in this batch's part. With
        // 22-float instances and ten in the first batch, the second starts at byte 880 and its
        // colour at 944.
        const auto at = [offset](std::size_t floats) {
            return reinterpret_cast<const void*>(offset + floats * sizeof(float));
        };
        // Set again for each batch, because OpenGL ES 3.0 draws cannot start at a chosen instance.
        // The pointers refer to the instance buffer that Reserve bound; binding a vertex array
        // does not change that binding.
        for (GLuint i = 0; i < 4; ++i)  // the model matrix, one column per attribute
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride, at(i * 4));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(16));
        glVertexAttribPointer(7, 2, GL_FLOAT, GL_FALSE, stride, at(20));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        offset += bytes;
        ++stats.meshDrawCalls;
    }
    stats.renderers = _drawList.rendererCount;
}

// Flattens the scene's UI into one vertex array and draws it with a single call, in the order of
// the quads in the list, so later quads cover earlier ones.
void GlRenderer::DrawUi(Engine& engine, int width, int height, RenderStats& stats) {
    const Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
    const UiDrawList list = UiDrawList::Build(engine.scene(), screen, _font, &_pictureAtlas);
    stats.uiQuads = static_cast<int>(list.quads.size());
    if (list.quads.empty()) return;
    // Checked after Build, which is given the atlas, so that a version changed there reaches the
    // GPU before this frame's draw. An unchanged version skips the upload.
    if (_pictureVersion != _pictureAtlas.version()) {
        glBindTexture(GL_TEXTURE_2D, _pictures);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _pictureAtlas.width(), _pictureAtlas.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, _pictureAtlas.pixels().data());
        _pictureVersion = _pictureAtlas.version();
    }

    // Kept as a member so that its memory is reused; clearing a vector leaves its capacity alone.
    std::vector<float>& data = _uiVertices;
    data.clear();
    for (const UiQuad& q : list.quads) {
        const std::array<Vector2, 4> corners = q.Corners();
        const std::array<Vector2, 4> uvs = q.CornerUvs();
        const float picture = q.picture ? 1.0f : 0.0f;
        // Two triangles share the diagonal from corner 0 to corner 2, giving six vertices per
        // quad. The picture flag is repeated on each vertex, which lets glyphs and pictures mix
        // freely in one draw.
        for (const int i : {0, 1, 2, 0, 2, 3}) {
            data.insert(data.end(), {corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, q.color.r, q.color.g,
                                     q.color.b, q.color.a, picture});
        }
    }
    // The UI ignores scene depth and relies on draw order alone; DrawScene enables the test again
    // for the next frame.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_uiProgram);
    glUniform2f(_uiUniforms.screen, screen.x, screen.y);
    // The font stores its edge as a byte value while the shader samples 0 to 1: an edge of 128
    // becomes about 0.502.
    glUniform1f(_uiUniforms.edge, _font.edgeValue / 255.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _pictures);
    glUniform1i(_uiUniforms.pictures, 1);
    // Unit 0 comes last so that it is the active unit when the UI pass ends.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glUniform1i(_uiUniforms.atlas, 0);
    glBindVertexArray(_uiVao);
    const std::size_t bytes = data.size() * sizeof(float);
    Reserve(GL_ARRAY_BUFFER, _uiBuffer, bytes, _uiCapacity);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
    // Counts vertices, not floats: ten quads make 60 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / kUiVertexFloats));
    stats.uiDrawCalls = list.drawCalls();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace platform
