/*
 * Draws the interface's triangles with four shader programs that share one vertex layout, one
 * vertex array and one growing buffer. Init must succeed before anything else is called.
 * MarkHidden and Render each refill the buffer from its start and draw from it at once, so neither
 * relies on what the other left there. Both set the GL state they need and put depth and blend
 * settings back for the 3D pass.
 */
#include "render/UiRenderer.h"

#include "render/Shaders.h"

using namespace render::gl;

namespace render {

bool UiRenderer::Init() {
    if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment) ||
        !flat_.Build("ui flat", shaders::kUiVertex, shaders::kUiFlatFragment) ||
        !label_.Build("world label", shaders::kUiVertex, shaders::kUiLabelFragment) ||
        !labelFlat_.Build("world label flat", shaders::kUiVertex, shaders::kUiLabelFlatFragment))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers these offsets together with the buffer bound now, so the buffer
    // has to be bound before the attribute calls.
    const GLsizei stride = sizeof(UiVertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glBindVertexArray(0);
    return true;
}

void UiRenderer::Upload(const std::vector<UiVertex>& vertices) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices.size() * sizeof(UiVertex);
    // Growth takes twice the need: 1000 bytes into an empty buffer allocate 2000, and a later 1500
    // fit without reallocating. Both bindings stay in place for the caller's draw.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
}

void UiRenderer::MarkHidden(const std::vector<Rect>& panels, int width, int height, float scaleX,
                            float scaleY, bool inset) {
    hidden_.clear();
    const Vec2 scale(scaleX, scaleY);
    for (const Rect& panel : panels) {
        Rect r{panel.min * scale, panel.max * scale};
        // With scale 1, a panel from 10.4 to 50.6 becomes 12 to 49. A thin one may turn inside out
        // here; the size test below drops it too.
        if (inset) r = {glm::ceil(r.min) + 1.0f, glm::floor(r.max) - 1.0f};
        // Small ones save next to nothing.
        if (r.max.x - r.min.x < 8 || r.max.y - r.min.y < 8) continue;
        const UiVertex a{r.min, {0, 0}, {}}, b{{r.max.x, r.min.y}, {0, 0}, {}}, c{r.max, {0, 0}, {}},
            d{{r.min.x, r.max.y}, {0, 0}, {}};
        hidden_.insert(hidden_.end(), {a, b, c, a, c, d});
    }
    if (hidden_.empty()) return;
    Upload(hidden_);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // GL writes no depth while the depth test is off, so it is enabled with a comparison that
    // passes everywhere.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    flat_.Use();
    glUniform2f(flat_.Uniform("uScreen"), float(width), float(height));
    glUniform1f(flat_.Uniform("uDepth"), -1.0f);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(hidden_.size()));
    glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
}

void UiRenderer::Render(const UiDrawList& list, int width, int height, GpuCache& cache, GLuint sceneDepth) {
    if (list.vertices().empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // label_ comes last so that it is the program in use when the loop ends, which is what
    // `current` assumes below.
    for (ShaderProgram* p : {&flat_, &program_, &labelFlat_, &label_}) {
        p->Use();
        glUniform2f(p->Uniform("uScreen"), float(width), float(height));
        glUniform1i(p->Uniform("uTex"), 0);
        glUniform1i(p->Uniform("uSceneDepth"), 1);
    }
    const ShaderProgram* current = &label_;
    if (sceneDepth) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, sceneDepth);
    }
    // Back to unit 0, where the batches' textures are bound; otherwise they would replace the
    // scene depth on unit 1.
    glActiveTexture(GL_TEXTURE0);
    Upload(list.vertices());
    glDepthMask(GL_FALSE);
    for (const UiBatch& b : list.batches()) {
        b.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        // World-space labels test against the scene's depth; the screen's interface draws over it.
        const bool tested = b.depth >= 0 && sceneDepth;
        ShaderProgram* p = b.texture ? (tested ? &label_ : &program_) : (tested ? &labelFlat_ : &flat_);
        if (p != current) (current = p)->Use();
        if (b.texture) glBindTexture(GL_TEXTURE_2D, cache.Texture(b.texture));
        // Window depth 0..1 becomes clip depth -1..1, so 0.75 gives 0.5. A negative depth marks a
        // batch with no place in the world.
        glUniform1f(p->Uniform("uDepth"), b.depth >= 0 ? b.depth * 2 - 1 : 0.0f);
        if (tested) glUniform1f(p->Uniform("uLabelDepth"), b.depth);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth clears obey this mask too, so leaving it off would keep the next frame's clear from
    // working.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace render
