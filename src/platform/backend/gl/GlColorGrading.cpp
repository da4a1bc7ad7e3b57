/*
 * Grades the finished scene in place. Apply copies the bound framebuffer into a texture and draws
 * one oversized triangle over the same pixels, with the shader tinting each by its luma. The copy
 * is needed because a shader may not sample the surface it is drawing to. The texture is made on
 * first use and reallocated only when the size changes.
 */
#include "platform/backend/gl/GlColorGrading.h"

namespace platform {

// The same blend as ShadowsMidtonesHighlights::TintAt, per pixel, by the pixel's luma.
const char* const GlColorGrading::kFragmentSource = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec4 uShadows, uMidtones, uHighlights;
uniform vec4 uRanges;  // shadows start, shadows end, highlights start, highlights end
out vec4 outColor;
float Step(float a, float b, float x) { return b > a ? smoothstep(a, b, x) : step(a, x); }
void main() {
    vec3 c = texture(uScene, vUv).rgb;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    float ws = 1.0 - Step(uRanges.x, uRanges.y, luma);
    float wh = Step(uRanges.z, uRanges.w, luma);
    float wm = max(0.0, 1.0 - ws - wh);
    vec3 tint = (uShadows.rgb + uShadows.w) * ws + (uMidtones.rgb + uMidtones.w) * wm +
                (uHighlights.rgb + uHighlights.w) * wh;
    outColor = vec4(clamp(c * tint, 0.0, 1.0), 1.0);
}
)";

GlColorGrading::GlColorGrading(GLuint program) : _program(program) {
    // Stays without attributes, since the pass draws three vertices with no vertex data, but a
    // bound vertex array keeps the draw from touching another pass's setup.
    glGenVertexArrays(1, &_vao);
    glUseProgram(_program);
    // Set once: a sampler's unit is program state, and Apply binds the texture to unit 0.
    glUniform1i(glGetUniformLocation(_program, "uScene"), 0);
    _shadows = glGetUniformLocation(_program, "uShadows");
    _midtones = glGetUniformLocation(_program, "uMidtones");
    _highlights = glGetUniformLocation(_program, "uHighlights");
    _ranges = glGetUniformLocation(_program, "uRanges");
}

GlColorGrading::~GlColorGrading() {
    if (_texture) glDeleteTextures(1, &_texture);
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_program);
}

void GlColorGrading::Apply(const ShadowsMidtonesHighlights& grading, int width, int height) {
    // Returning before any GL call leaves both the picture and the GL state as they were.
    if (grading.IsIdentity() || width <= 0 || height <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    if (!_texture) glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    if (width != _width || height != _height) {
        // Colour only: a copy may not add channels its source lacks, and the page's drawing buffer has no
        // alpha, so an RGBA texture made WebGL refuse every copy and the graded frame came out black.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _width = width;
        _height = height;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(_program);
    const auto set = [](GLint location, const Vector4& v) { glUniform4f(location, v.x, v.y, v.z, v.w); };
    set(_shadows, grading.shadows);
    set(_midtones, grading.midtones);
    set(_highlights, grading.highlights);
    // With shadows from 0 to 0.3 and highlights from 0.55 to 1, a luma of 0.15 weighs shadows 0.5,
    // midtones 0.5 and highlights 0.
    glUniform4f(_ranges, grading.shadowsStart, grading.shadowsEnd, grading.highlightsStart,
                grading.highlightsEnd);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth writes come back on because glClear obeys the mask too; depth testing and blending
    // stay off for the next pass.
    glDepthMask(GL_TRUE);
}

}  // namespace platform
