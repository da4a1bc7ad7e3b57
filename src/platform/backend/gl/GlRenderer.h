#pragma once
// The renderer for OpenGL ES 3.0 and WebGL2 (one code path): draws the live scene through its main
// camera (instanced meshes, directional lights, ambient blend, linear fog) and the UI on top, into the
// framebuffer bound when Render is called. Below full render scale (dynamic resolution) the scene goes
// through an offscreen target scaled up to the framebuffer; the UI stays at full resolution. Needs a current GL context for its whole life.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/gl/GlApi.h"
#include "platform/backend/gl/GlColorGrading.h"
#include "platform/backend/gl/GlParticles.h"
#include "platform/backend/gl/GlSceneTarget.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneDrawList.h"
#include "platform/scene/Engine.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiImageAtlas.h"

namespace platform {

struct RenderStats {
    int meshDrawCalls = 0;
    int uiDrawCalls = 0;
    int trailDrawCalls = 0;
    int renderers = 0;
    int uiQuads = 0;
};

class GlRenderer {
public:
    explicit GlRenderer(const FontAtlas& font = FontAtlas::Builtin());
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the engine's live scene at the given framebuffer size in pixels.
    RenderStats Render(Engine& engine, int width, int height);

private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    void CreateMeshes();
    void CreateUi();
    void FindUniforms();
    void DrawScene(Engine& engine, int width, int height, RenderStats& stats);
    void DrawMeshes(RenderStats& stats);
    void DrawUi(Engine& engine, int width, int height, RenderStats& stats);
    // Grows a buffer's storage to at least `bytes` (doubling); its contents are then undefined.
    static void Reserve(GLenum target, GLuint buffer, std::size_t bytes, std::size_t& capacity);

    // Uniform locations, looked up once per program.
    struct MeshUniforms {
        GLint viewProjection = -1, lightDirection = -1, lightColor = -1, lightCount = -1;
        GLint ambientSky = -1, ambientEquator = -1, ambientGround = -1;
        GLint fogColor = -1, fog = -1, cameraPosition = -1;
    };
    struct UiUniforms {
        GLint screen = -1, edge = -1, atlas = -1, pictures = -1;
    };

    const FontAtlas& _font;
    GLuint _meshProgram = 0, _uiProgram = 0, _trailProgram = 0;
    MeshUniforms _meshUniforms;
    UiUniforms _uiUniforms;
    GLint _trailViewProjection = -1;
    GLuint _trailVao = 0, _trailBuffer = 0;
    GLuint _instanceBuffer = 0;
    // Storage kept across frames: the draw list, and the sizes the GL buffers have grown to.
    SceneDrawList _drawList;
    std::vector<float> _uiVertices;
    std::size_t _instanceCapacity = 0, _trailCapacity = 0, _uiCapacity = 0;
    std::array<Mesh, kMeshKindCount> _meshes{};
    GLuint _uiVao = 0, _uiBuffer = 0, _atlas = 0;
    // The UI's pictures, packed as they are first drawn and uploaded whenever the atlas grows.
    static constexpr int kUiVertexFloats = 9;  // position, texture coordinates, colour, picture or not
    UiImageAtlas _pictureAtlas;
    GLuint _pictures = 0;
    int _pictureVersion = 0;
    GlParticles _particles;
    std::unique_ptr<GlSceneTarget> _sceneTarget;  // made on the first frame drawn below full scale
    std::unique_ptr<GlColorGrading> _grading;     // made on the first frame with a colour grading
};

}  // namespace platform
