#pragma once
#include "platform/Math.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace render {

// Where on the picture something glows, in normalised device coordinates (-1..1): the bloom works
// only over it (and the width of its blur), so a lamp costs its own few pixels, not the picture's.
struct GlowArea {
    bool any = false;
    float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
    void Clear() { *this = GlowArea{}; }
    void Whole() { any = true, x0 = y0 = -1, x1 = y1 = 1; }
    // A point after the view-projection; one behind the eye makes the whole picture glow.
    void Add(const platform::Vec4& clip);
};

// The light bloom: what glows in a picture (its alpha below 1: lit lamps, flames, sparks),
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
    void Apply(GLuint picture, GLuint pictureFbo, int width, int height, const GlowArea& area);

private:
    void Allocate(int width, int height);
    void Release();
    void Blur(GLuint from, GLuint into, float stepX, float stepY);
    // The area in pixels of a target w x h, widened by margin pixels, as a scissor box.
    static void Scissor(const GlowArea& area, int w, int h, int margin);

    ShaderProgram bright_, blur_, add_;
    GLuint vao_ = 0;
    GLuint tex_[2] = {0, 0}, fbo_[2] = {0, 0};
    int width_ = 0, height_ = 0;  // of the glow textures
};

}  // namespace render
