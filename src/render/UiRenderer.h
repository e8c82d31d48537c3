#pragma once
#include "render/GpuCache.h"
#include "render/ShaderProgram.h"
#include "render/UiDrawList.h"

namespace render {

// Draws a UI draw list over the frame with alpha blending, in pixels.
class UiRenderer {
public:
    bool Init();
    // sceneDepth: the 3D picture's depth over the window (0 when none was drawn), which labels placed in
    // the world test against in their programs: the window itself has no depth buffer.
    void Render(const UiDrawList& list, int width, int height, GpuCache& cache, GLuint sceneDepth = 0);
    // Marks where opaque panels will cover the picture in the bound framebuffer's depth, at the nearest
    // depth and with no colour, so what is drawn next with a depth test leaves those pixels alone. The
    // panels are given in window pixels and scaled by (scaleX, scaleY) into a width x height target; with
    // inset each is shrunk by a pixel and more to whole pixels, so a picture stretched with filtering
    // never reads an unpainted pixel at a panel's edge.
    void MarkHidden(const std::vector<Rect>& panels, int width, int height, float scaleX, float scaleY,
                    bool inset);

private:
    void Upload(const std::vector<UiVertex>& vertices);
    ShaderProgram program_, flat_;     // flat: untextured quads, no texture read per pixel
    ShaderProgram label_, labelFlat_;  // the same for labels in the world, hidden behind the scene
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    std::vector<UiVertex> hidden_;  // reused every frame
};

}  // namespace render
