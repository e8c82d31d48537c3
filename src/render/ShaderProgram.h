#pragma once
#include <map>
#include <string>

#include "render/Gl.h"

namespace render {

// A linked GLSL program with cached uniform locations.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure logs the driver's message and returns false.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Use() const;
    GLint Uniform(const char* name);
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
    std::map<std::string, GLint> uniforms_;
};

}  // namespace render
