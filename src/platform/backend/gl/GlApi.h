#pragma once
// The OpenGL ES 3.0 API (WebGL2 under emscripten).

#include <GLES3/gl3.h>
