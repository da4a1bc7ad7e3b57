/*
 * Draws the scene at a fraction of the framebuffer's size and stretches the result back over the
 * whole of it. Begin records the bound framebuffer, makes or reuses a colour texture and depth
 * buffer of the scaled size and leaves them bound for the caller's draws; End rebinds the recorded
 * framebuffer and draws the texture over it. End therefore belongs only after a Begin that
 * returned true. A failed allocation is remembered, and later calls to Begin return false at once.
 */
#include "platform/backend/gl/GlSceneTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

const char* const GlSceneTarget::kFragmentSource = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 outColor;
void main() { outColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

// The vertex array stays empty because the vertex shader works from gl_VertexID alone. A sampler
// uniform keeps its value in the program, so unit 0 is set once here and End only has to bind the
// texture there.
GlSceneTarget::GlSceneTarget(GLuint program) : _program(program) {
    glGenVertexArrays(1, &_vao);
    glUseProgram(_program);
    glUniform1i(glGetUniformLocation(_program, "uScene"), 0);
}

GlSceneTarget::~GlSceneTarget() {
    Release();
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_program);
}

// Zeroed names and sizes make a second call harmless and force the next Resize to build everything
// again.
void GlSceneTarget::Release() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_color) glDeleteTextures(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _width = _height = 0;
}

bool GlSceneTarget::Resize(int width, int height) {
    if (_framebuffer && width == _width && height == _height) return true;
    Release();
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Rebinds the caller's framebuffer before a possible Release, on success and failure alike;
    // Begin must have filled _previous first.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_previous));
    if (!complete) {
        Release();
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

bool GlSceneTarget::Begin(int width, int height, float scale) {
    if (_failed) return false;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_previous);
    // A width of 1080 at scale 0.75 gives 810; a width of 1 at 0.25 rounds to 0 and is raised to
    // 1.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    if (!Resize(w, h)) {
        _failed = true;  // said once; the scene is drawn at full size from now on
        Log::Warning("The scene cannot be drawn at a lower resolution here: no offscreen target");
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _width, _height);
    return true;
}

void GlSceneTarget::End(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_previous));
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(_program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _color);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace platform
