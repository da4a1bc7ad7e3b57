/*
 * Compiles and links shader pairs, and holds the vertex stage shared by the full-screen passes.
 * Errors go to the log and a program name is returned regardless, so callers get no failure value
 * to test.
 */
#include "platform/backend/gl/GlShader.h"

#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Shader does not compile: ") + log, nullptr);
    }
    return shader;
}

}  // namespace

// Vertices 0, 1 and 2 get corners (0,0), (2,0) and (0,2), so positions (-1,-1), (3,-1) and (-1,3):
// clipping leaves exactly the screen.
const char* const kFullScreenVertexSource = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

GLuint LinkProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint program = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; it goes when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("Shader program does not link: ") + log, nullptr);
    }
    return program;
}

}  // namespace platform
