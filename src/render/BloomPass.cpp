/*
 * Extracts the glowing parts of a picture into a quarter-size texture, blurs them back and forth
 * between two such textures and adds the result onto the picture. The caller collects glowing
 * points in a GlowArea, which becomes the scissor box for the passes. Init must build the shaders
 * before Apply, which allocates the textures itself whenever the picture's size calls for it.
 */
#include "render/BloomPass.h"

#include <algorithm>

#include "render/EffectShaders.h"

using namespace render::gl;

namespace render {

// Grows the box by one point after the perspective divide: x 2 with w 4 gives 0.5. Points off the
// screen are clamped to its edge. The divide is meaningless at or behind the eye, hence the
// fallback to the whole picture.
void GlowArea::Add(const platform::Vec4& clip) {
    if (clip.w <= 1e-4f) {
        Whole();
        return;
    }
    const float x = std::clamp(clip.x / clip.w, -1.0f, 1.0f), y = std::clamp(clip.y / clip.w, -1.0f, 1.0f);
    any = true;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
}

// Maps -1..1 to pixels and clips to the target. A single point at x 0 on a 320 wide target with
// margin 9 gives left 151 and right 170. The widths are held at 0 or more because glScissor
// rejects negative ones.
void BloomPass::Scissor(const GlowArea& area, int w, int h, int margin) {
    const int left = std::max(int((area.x0 * 0.5f + 0.5f) * w) - margin, 0);
    const int bottom = std::max(int((area.y0 * 0.5f + 0.5f) * h) - margin, 0);
    const int right = std::min(int((area.x1 * 0.5f + 0.5f) * w) + margin + 1, w);
    const int top = std::min(int((area.y1 * 0.5f + 0.5f) * h) + margin + 1, h);
    glScissor(left, bottom, std::max(right - left, 0), std::max(top - bottom, 0));
}

BloomPass::~BloomPass() {
    // With the GL entry points never loaded there is nothing to delete, and calling them would
    // crash.
    if (!glDeleteFramebuffers) return;
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool BloomPass::Init() {
    // The passes draw three vertices with no vertex buffer set up, but core-profile GL still wants
    // a vertex array bound.
    glGenVertexArrays(1, &vao_);
    bool ok = bright_.Build("bloom bright", shaders::kBloomVertex, shaders::kBloomBrightFragment);
    // The build comes before "&& ok" so that a failed shader does not keep the later ones from
    // being built and reporting their own errors.
    ok = add_.Build("bloom add", shaders::kBloomVertex, shaders::kBloomAddFragment) && ok;
    return blur_.Build("bloom blur", shaders::kBloomVertex, shaders::kBloomBlurFragment) && ok;
}

void BloomPass::Release() {
    for (int i = 0; i < 2; ++i) {
        if (fbo_[i]) glDeleteFramebuffers(1, &fbo_[i]), fbo_[i] = 0;
        if (tex_[i]) glDeleteTextures(1, &tex_[i]), tex_[i] = 0;
    }
    width_ = height_ = 0;
}

void BloomPass::Allocate(int width, int height) {
    // Release also zeroes the stored size, so the new size has to be set after it.
    Release();
    width_ = width, height_ = height;
    glGenTextures(2, tex_);
    glGenFramebuffers(2, fbo_);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, tex_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_[i], 0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Expects the blur program, viewport and vertex array to be set by Apply. Steps are counted in
// texels of the small textures; from and into must differ, as a texture cannot be read while it is
// drawn to.
void BloomPass::Blur(GLuint from, GLuint into, float stepX, float stepY) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[into]);
    glUniform2f(blur_.Uniform("uStep"), stepX / width_, stepY / height_);
    glBindTexture(GL_TEXTURE_2D, tex_[from]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void BloomPass::Apply(GLuint picture, GLuint pictureFbo, int width, int height, const GlowArea& area) {
    if (!area.any) return;
    const int w = std::max(width / 4, 1), h = std::max(height / 4, 1);
    // Also true on the first call, when no textures exist yet.
    if (w != width_ || h != height_ || !tex_[0]) Allocate(w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Depth test, culling and depth writes are still off on return.
    glDepthMask(GL_FALSE);
    glViewport(0, 0, w, h);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    // The small textures are cleared whole (a few thousand pixels), so the blurs read black, not an
    // old frame's glow, round the area they work over.
    glClearColor(0, 0, 0, 1);
    for (GLuint fbo : fbo_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glEnable(GL_SCISSOR_TEST);
    // The blurs reach about eight of their texels: the glow spreads that far round what glows.
    constexpr int kReach = 9;
    Scissor(area, w, h, kReach);

    bright_.Use();
    glUniform1i(bright_.Uniform("uPicture"), 0);
    glUniform2f(bright_.Uniform("uTexel"), 1.0f / std::max(width, 1), 1.0f / std::max(height, 1));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]);
    glBindTexture(GL_TEXTURE_2D, picture);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Across and down, then again at twice the reach: a wide, soft glow from small blurs.
    blur_.Use();
    glUniform1i(blur_.Uniform("uPicture"), 0);
    // Each pass swaps the textures; an even number of them brings the result back to texture 0,
    // which the add pass reads.
    Blur(0, 1, 1, 0);
    Blur(1, 0, 0, 1);
    Blur(0, 1, 2.0f, 0);
    Blur(1, 0, 0, 2.0f);

    add_.Use();
    glUniform1i(add_.Uniform("uPicture"), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo);
    glViewport(0, 0, width, height);
    // The margin is scaled up to the picture's pixels: at 1280 wide over a 320 wide glow texture,
    // 9 becomes 36.
    Scissor(area, width, height, kReach * width / w);
    glEnable(GL_BLEND);
    // One plus one adds the glow to what is already there and never darkens it.
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, tex_[0]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace render
