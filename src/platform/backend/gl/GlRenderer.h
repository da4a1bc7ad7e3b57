#pragma once
// The renderer for OpenGL ES 3.0 and WebGL2 (one code path): draws the live scene through its main
// camera (instanced meshes, directional lights, ambient blend, linear fog) and the UI on top, into the
// framebuffer bound when Render is called. Below full render scale (dynamic resolution) the scene goes
// through an offscreen target scaled up to the framebuffer; the UI stays at full resolution. Needs a current GL context for its whole life.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/backend/gl/GlApi.h"
#include "platform/backend/gl/GlSceneTarget.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/FontAtlas.h"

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
    void DrawScene(Engine& engine, int width, int height, RenderStats& stats);
    void DrawUi(Engine& engine, int width, int height, RenderStats& stats);

    const FontAtlas& _font;
    GLuint _meshProgram = 0, _uiProgram = 0, _trailProgram = 0;
    GLuint _trailVao = 0, _trailBuffer = 0;
    GLuint _instanceBuffer = 0;
    std::array<Mesh, kMeshKindCount> _meshes{};
    GLuint _uiVao = 0, _uiBuffer = 0, _atlas = 0;
    std::unique_ptr<GlSceneTarget> _sceneTarget;  // made on the first frame drawn below full scale
};

}  // namespace platform
