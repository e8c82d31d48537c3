/*
 * Lists the OpenGL functions the renderer calls and declares a pointer for each, so code can write
 * glClear(...) as if it were linked directly. The list is a macro that takes another macro, and
 * each use of it turns the same entries into different code: declarations here, definitions and
 * loading in Gl.cpp. The pointers start as null, so Load has to succeed, with a context current,
 * before any of them is called.
 */
#pragma once
// OpenGL 3.3 core entry points, loaded at run time from the current context.
#include <GL/glcorearb.h>

namespace render::gl {

// Each entry pairs the pointer type from glcorearb.h with the function's exact name. The name
// becomes both the variable and, through #name, the string looked up, so a misspelt one makes Load
// fail. For glClear the three uses give extern PFNGLCLEARPROC glClear, its definition as nullptr,
// and getProc("glClear") cast to that type. To call another function, add one line here; nothing
// else needs changing. Every line but the last must end in a backslash, and a // comment inside
// the list would swallow the entries after it.
#define RENDER_GL_FUNCTIONS(X)                                                   \
    X(PFNGLCLEARPROC, glClear)                                                   \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                         \
    X(PFNGLVIEWPORTPROC, glViewport)                                             \
    X(PFNGLSCISSORPROC, glScissor)                                               \
    X(PFNGLENABLEPROC, glEnable)                                                 \
    X(PFNGLDISABLEPROC, glDisable)                                               \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                           \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                           \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                           \
    X(PFNGLCOLORMASKPROC, glColorMask)                                           \
    X(PFNGLCULLFACEPROC, glCullFace)                                             \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                           \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                   \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                         \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                       \
    X(PFNGLGETERRORPROC, glGetError)                                             \
    X(PFNGLGETSTRINGPROC, glGetString)                                           \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                       \
    X(PFNGLFINISHPROC, glFinish)                                                 \
    X(PFNGLFLUSHPROC, glFlush)                                                   \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                     \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                         \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, glDrawArraysInstanced)                       \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                       \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                       \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                 \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                       \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                   \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                         \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                   \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                   \
    X(PFNGLTEXPARAMETERFVPROC, glTexParameterfv)                                 \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                 \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                     \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                     \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                   \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                       \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                             \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                     \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                   \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                     \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                       \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                           \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                   \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                         \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                         \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                           \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                           \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                           \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                           \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                           \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                         \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                         \
    X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                             \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                         \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                               \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                         \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                   \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                         \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                         \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                   \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)               \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                               \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                         \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                     \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                 \
    X(PFNGLDRAWBUFFERPROC, glDrawBuffer)                                         \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                         \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                             \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                       \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                             \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)               \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)

// The extern makes this a declaration only, so every file that includes the header shares the one
// set of pointers defined in Gl.cpp. Without it each of those files would define its own and
// linking would fail. The helper is undefined after use, but the list itself stays defined because
// Gl.cpp expands it twice more.
#define RENDER_GL_DECLARE(type, name) extern type name;
// The pointers live in render::gl, apart from the C functions of the same names that a system
// OpenGL header declares. Files such as GpuCache.cpp bring them in with a using directive; if such
// a header were included there too, a plain glClear would be ambiguous and fail to compile. Since
// Load walks this same list in order, the name it returns is the earliest missing entry, and the
// entries before it already hold their pointers.
RENDER_GL_FUNCTIONS(RENDER_GL_DECLARE)
#undef RENDER_GL_DECLARE

// Loads every entry point through getProc (SDL_GL_GetProcAddress). Returns the first missing name,
// or nullptr when all were found.
const char* Load(void* (*getProc)(const char*));

}  // namespace render::gl
