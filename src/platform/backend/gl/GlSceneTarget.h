#pragma once
// The offscreen target the 3D scene is drawn into when the dynamic resolution lowers the render
// scale, and the pass that scales it up (bilinear) over the whole framebuffer; the UI is then drawn
// on top at full resolution. Needs a current GL context for its whole life.

#include "platform/backend/gl/GlApi.h"

namespace platform {

class GlSceneTarget {
public:
    static const char* const kFragmentSource;

    // `program`: kFullScreenVertexSource and kFragmentSource linked; the target owns it from now on.
    explicit GlSceneTarget(GLuint program);
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Binds a target of `scale` times the framebuffer's size (grown or shrunk as the size changes)
    // and sets the viewport to it. False, with the framebuffer left as it was, when the driver
    // cannot make one.
    bool Begin(int width, int height, float scale);
    int width() const { return _width; }
    int height() const { return _height; }
    // Binds the framebuffer that was bound before Begin and draws the scene over all of it.
    void End(int width, int height);

private:
    bool Resize(int width, int height);
    void Release();

    GLuint _program = 0, _vao = 0;
    GLuint _framebuffer = 0, _color = 0, _depth = 0;
    GLint _previous = 0;
    int _width = 0, _height = 0;
    bool _failed = false;
};

}  // namespace platform
