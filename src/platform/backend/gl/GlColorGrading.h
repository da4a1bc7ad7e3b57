#pragma once
// The final pass's colour grading: the post-processing volume's shadows-midtones-highlights
// adjustment applied to the drawn scene (before the UI), by copying the framebuffer into a texture
// and drawing it back through the grading shader. Costs nothing while the grading is neutral. Needs a
// current GL context for its whole life.

#include "platform/backend/gl/GlApi.h"
#include "platform/packages/postprocessing/PostProcessVolume.h"

namespace platform {

class GlColorGrading {
public:
    static const char* const kFragmentSource;

    // `program`: kFullScreenVertexSource and kFragmentSource linked; the pass owns it from now on.
    explicit GlColorGrading(GLuint program);
    ~GlColorGrading();
    GlColorGrading(const GlColorGrading&) = delete;
    GlColorGrading& operator=(const GlColorGrading&) = delete;

    // Grades the bound framebuffer's `width` x `height` pixels.
    void Apply(const ShadowsMidtonesHighlights& grading, int width, int height);

private:
    GLuint _program = 0, _vao = 0, _texture = 0;
    GLint _shadows = -1, _midtones = -1, _highlights = -1, _ranges = -1;
    int _width = 0, _height = 0;
};

}  // namespace platform
