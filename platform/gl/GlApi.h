#pragma once
// The GL functions the engine calls: desktop GL 3.3 core through libepoxy, or in the browser
// WebGL 2 through Emscripten's GL ES 3.0 headers (every call we make exists in both).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
