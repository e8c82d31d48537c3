/*
 * Compiles a vertex and a fragment source into one GL program and reports the driver's errors to
 * the log. Build sends each source through Compile and links the two; Use and Uniform then work on
 * the program it left in program_, so a successful Build with a current GL context comes first.
 */
#include "render/ShaderProgram.h"

#include <vector>

#include "platform/Log.h"

using namespace render::gl;

namespace render {

namespace {

GLuint Compile(const char* name, GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        platform::Log::Error(platform::Str("Shader ", name, " failed to compile: ", buf));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ && glDeleteProgram) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const char* vs, const char* fs) {
    GLuint v = Compile(name, GL_VERTEX_SHADER, vs), f = Compile(name, GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, v);
    glAttachShader(program_, f);
    glLinkProgram(program_);
    // An attached shader is only flagged here and lives until its program is deleted, so nothing
    // else has to keep the two names.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(program_, sizeof buf, nullptr, buf);
        platform::Log::Error(platform::Str("Shader ", name, " failed to link: ", buf));
        return false;
    }
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    // A name the linked program does not have is kept as -1 too, and GL ignores values set at -1.
    uniforms_[name] = loc;
    return loc;
}

}  // namespace render
