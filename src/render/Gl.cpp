/*
 * Defines the OpenGL function pointers and fills them by name. Load stops at the first one
 * missing, leaving later pointers unset.
 */
#include "render/Gl.h"

namespace render::gl {

#define RENDER_GL_DEFINE(type, name) type name = nullptr;
RENDER_GL_FUNCTIONS(RENDER_GL_DEFINE)
#undef RENDER_GL_DEFINE

const char* Load(void* (*getProc)(const char*)) {
#define RENDER_GL_LOAD(type, name)                 \
    name = reinterpret_cast<type>(getProc(#name)); \
    if (!name) return #name;
    RENDER_GL_FUNCTIONS(RENDER_GL_LOAD)
#undef RENDER_GL_LOAD
    return nullptr;
}

}  // namespace render::gl
