#pragma once
// The OpenGL ES 3.0 entry points the renderer draws with: through libepoxy on desktops, straight
// from the browser's WebGL2 (emscripten's GLES3 headers) in the web build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng::render::gl {

// The context's GL version times ten (30 for ES 3.0). A WebGL2 context is ES 3.0 by definition.
inline int ContextVersion() {
#ifdef __EMSCRIPTEN__
    return 30;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace eng::render::gl
