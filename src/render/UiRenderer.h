#pragma once
#include "render/GpuCache.h"
#include "render/ShaderProgram.h"
#include "render/UiDrawList.h"

namespace render {

// Draws a UI draw list over the frame with alpha blending, in pixels.
class UiRenderer {
public:
    bool Init();
    void Render(const UiDrawList& list, int width, int height, GpuCache& cache);

private:
    ShaderProgram program_, flat_;  // flat: untextured quads, no texture read per pixel
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
};

}  // namespace render
