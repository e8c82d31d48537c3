#pragma once
#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace render {

// The light bloom: what glows in a picture (its alpha below 1: lamps, flames, sparks, the sun's disc),
// taken at a quarter of the picture's size, blurred and added back: one read and blend per pixel of
// the picture and a few small passes, so it holds on the software renderer.
class BloomPass {
public:
    BloomPass() = default;
    ~BloomPass();
    BloomPass(const BloomPass&) = delete;
    BloomPass& operator=(const BloomPass&) = delete;

    bool Init();
    // Adds the glow of `picture` (width x height, drawn by framebuffer `pictureFbo`) onto it. Leaves
    // the framebuffer and viewport for the caller to set.
    void Apply(GLuint picture, GLuint pictureFbo, int width, int height);

private:
    void Allocate(int width, int height);
    void Release();
    void Blur(GLuint from, GLuint into, float stepX, float stepY);

    ShaderProgram bright_, blur_, add_;
    GLuint vao_ = 0;
    GLuint tex_[2] = {0, 0}, fbo_[2] = {0, 0};
    int width_ = 0, height_ = 0;  // of the glow textures
};

}  // namespace render
