#pragma once
#include <vector>

#include "platform/Math.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace platform {
class TrackMarks;
}

namespace render {

// The view the effects are drawn in.
struct EffectsView {
    platform::Mat4 viewProj{1.0f};
    platform::Vec3 camPos{0}, camRight{1, 0, 0}, camUp{0, 1, 0};
    platform::Vec3 fogColor{0};
    float fogDensity = 0;
};

// Draws the scene's particle systems (one instanced draw each) and ground marks (one draw each).
// Buffers are kept and only grow, so a steady frame allocates nothing.
class EffectsRenderer {
public:
    EffectsRenderer() = default;
    ~EffectsRenderer();
    EffectsRenderer(const EffectsRenderer&) = delete;
    EffectsRenderer& operator=(const EffectsRenderer&) = delete;

    bool Init();
    // Marks go down after the opaque world (they lie on it); returns the draws made.
    int DrawMarks(const EffectsView& view);
    // Particles go last, over everything, testing depth without writing it; returns the draws made.
    int DrawParticles(const EffectsView& view);

private:
    struct MarkBuffer {
        const platform::TrackMarks* owner = nullptr;
        unsigned version = 0;
        size_t capacity = 0;
        GLuint vao = 0, vbo = 0, ebo = 0;
        bool seen = false;
    };
    MarkBuffer& MarksFor(const platform::TrackMarks* marks);
    void Release(MarkBuffer& b);

    ShaderProgram particles_, marks_;
    GLuint quadVbo_ = 0, instanceVbo_ = 0, particleVao_ = 0;
    size_t instanceRoom_ = 0;  // particles the instance buffer holds
    std::vector<float> staging_;
    std::vector<MarkBuffer> markBuffers_;
};

}  // namespace render
