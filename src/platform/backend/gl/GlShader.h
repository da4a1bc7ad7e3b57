#pragma once
// Shader programs of the GL backend: compiling and linking with the driver's log reported, and the
// full-screen triangle the whole-picture passes draw with.

#include "platform/backend/gl/GlApi.h"

namespace platform {

// A program of the two stages; a stage that does not compile or a program that does not link is logged
// as an error with the driver's words (the program is still returned, and draws nothing).
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource);

// One triangle that covers the screen (drawn with 3 vertices and no buffers); vUv runs 0..1 over the
// visible part.
extern const char* const kFullScreenVertexSource;

}  // namespace platform
