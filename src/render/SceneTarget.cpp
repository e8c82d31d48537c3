#include "render/SceneTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "render/Shaders.h"

using namespace render::gl;

namespace render {

namespace {
GLuint Renderbuffer(GLenum format, int width, int height, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return rb;
}
GLuint Framebuffer(GLuint color, GLuint depth) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (color) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return fbo;
}
}  // namespace

SceneTarget::~SceneTarget() {
    if (!glDeleteFramebuffers) return;
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SceneTarget::Release() {
    for (GLuint* fb : {&msFbo_, &fbo_})
        if (*fb) glDeleteFramebuffers(1, fb), *fb = 0;
    for (GLuint* rb : {&msColor_, &msDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb), *rb = 0;
    for (GLuint* tex : {&colorTex_, &depthTex_})
        if (*tex) glDeleteTextures(1, tex), *tex = 0;
    width_ = height_ = samples_ = 0;
    allocatedCopy_ = false;
}

namespace {
GLuint Texture(GLint format, GLenum layout, GLenum type, int width, int height, GLint filter) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}
}  // namespace

void SceneTarget::Allocate(int width, int height, int samples, bool resolveCopy) {
    Release();
    width_ = width, height_ = height, samples_ = samples;
    if (samples > 1) {
        msColor_ = Renderbuffer(GL_RGBA8, width, height, samples);
        msDepth_ = Renderbuffer(GL_DEPTH_COMPONENT24, width, height, samples);
        msFbo_ = Framebuffer(msColor_, msDepth_);
    }
    // Without samples this is where the pass draws; with them, where the samples resolve (a multisampled
    // picture cannot be resolved and scaled in one copy, nor its depth read as a texture). Its depth is a
    // texture either way, which the labels placed in the world test against. The colour is laid out
    // blue first (unsized, given as BGRA): the software renderer copies only that layout through its fast
    // span path, several times cheaper than shading each pixel of the window.
    colorTex_ = Texture(GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, width, height, GL_LINEAR);
    depthTex_ = Texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height, GL_NEAREST);
    fbo_ = Framebuffer(0, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
    allocatedCopy_ = resolveCopy;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void SceneTarget::Begin(int windowWidth, int windowHeight, float scale, int samples, bool bloom) {
    bloomOn_ = bloom && bloomReady_;
    windowWidth_ = std::max(windowWidth, 1), windowHeight_ = std::max(windowHeight, 1);
    if (maxSamples_ < 0) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    samples = std::min(samples, std::max(maxSamples_, 0));
    if (samples <= 1) samples = 0;
    scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.25f, 1.0f);
    const int w = std::max(1, int(std::lround(windowWidth_ * scale)));
    const int h = std::max(1, int(std::lround(windowHeight_ * scale)));
    // The window has no depth buffer of its own (so the interface over the picture takes the software
    // renderer's fast path), hence the pass always draws into a target of its own.
    const bool copy = samples > 0 && (w != windowWidth_ || h != windowHeight_ || bloomOn_);
    if (w != width_ || h != height_ || samples != samples_ || copy != allocatedCopy_ || !fbo_)
        Allocate(w, h, samples, copy);
    drawFbo_ = samples > 0 ? msFbo_ : fbo_;
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

void SceneTarget::Stretch(const std::vector<Rect>* visible) {
    // Drawn as a textured rectangle for each visible part of the window (the whole window without a
    // list): the software renderer takes axis-aligned rectangles into a window without depth through its
    // fast span path, and its scaling blit is several times slower than either.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The software renderer's fast span path takes the picture times a colour, but not a colour added:
    // only a dim that is not black takes the slower program, or every stretch where the fast one was seen
    // to change the colours (CheckStretch).
    ShaderProgram& program = fastStretch_ && tintAdd_ == platform::Vec3(0.0f) ? stretch_ : stretchTinted_;
    program.Use();
    glUniform1i(program.Uniform("uPicture"), 0);
    glUniform3f(program.Uniform("uMul"), tintMul_.x, tintMul_.y, tintMul_.z);
    glUniform3f(program.Uniform("uAdd"), tintAdd_.x, tintAdd_.y, tintAdd_.z);
    const GLint rect = program.Uniform("uRect");
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glBindVertexArray(vao_);
    const float w = float(windowWidth_), h = float(windowHeight_);
    auto draw = [&](const Rect& r) {
        if (r.max.x <= r.min.x || r.max.y <= r.min.y) return;
        glUniform4f(rect, r.min.x / w, r.min.y / h, r.max.x / w, r.max.y / h);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    };
    if (!visible)
        draw(Rect{{0, 0}, {w, h}});
    else
        for (const Rect& r : *visible) draw(r);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

bool SceneTarget::stretches() const {
    const bool direct = samples_ > 0 && width_ == windowWidth_ && height_ == windowHeight_ && !bloomOn_;
    return drawFbo_ != 0 && !direct;
}

void SceneTarget::End(const GlowArea& glow, bool depthForLabels, const std::vector<Rect>* visible) {
    bloomRan_ = false;
    if (drawFbo_ == 0) return;
    // Multisampled at the window's size without the bloom, the resolve into the window is the copy.
    const bool direct = samples_ > 0 && width_ == windowWidth_ && height_ == windowHeight_ && !bloomOn_;
    if (samples_ > 0) {
        // The samples resolve into the single-sampled target: its colour when it is to be stretched, its
        // depth when labels test against it.
        const GLbitfield bits =
            (direct ? 0 : GL_COLOR_BUFFER_BIT) | (depthForLabels ? GL_DEPTH_BUFFER_BIT : 0);
        if (bits) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, bits, GL_NEAREST);
        }
    }
    if (!direct) {
        // The glow goes onto the picture at its own size, before the stretch: at a lowered render
        // scale that is a fraction of the window's pixels.
        bloomRan_ = bloomOn_ && glow.any;
        if (bloomRan_) bloom_.Apply(colorTex_, fbo_, width_, height_, glow);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth_, windowHeight_);
    glDepthMask(GL_TRUE);
    if (direct) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        Stretch(visible);
    }
}

bool SceneTarget::Init(const char* plainFragment) {
    glGenVertexArrays(1, &vao_);
    // Without the bloom's programs the picture is still drawn, only without its glow.
    bloomReady_ = bloom_.Init();
    return stretch_.Build("stretch", shaders::kStretchVertex,
                          plainFragment ? plainFragment : shaders::kStretchFragment) &&
           stretchTinted_.Build("stretch tinted", shaders::kStretchVertex, shaders::kStretchTintedFragment);
}

bool SceneTarget::CheckStretch(int windowWidth, int windowHeight) {
    fastStretch_ = true;
    constexpr int kW = 150, kH = 90;  // two parts of kW x kH (sizes not a power of two: see below)
    if (windowWidth < 2 * kW || windowHeight < kH) return true;
    // The software renderer's span path was seen to mix up channels on some hosts and not on others
    // with the same driver (red taking blue's value in one form of the program, red and blue swapped in
    // another), so it is looked at on the host, once, rather than trusted. Pictures whose sides are powers
    // of two came through where the game's own (640 x 360 and the like) did not.
    const uint8_t want[3] = {220, 120, 40};
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLuint saved = colorTex_;
    const int savedW = windowWidth_, savedH = windowHeight_;
    const platform::Vec3 savedMul = tintMul_, savedAdd = tintAdd_;
    tintMul_ = platform::Vec3(1.0f), tintAdd_ = platform::Vec3(0.0f);
    // At window size and at half of it (the default render scale), each into a kW x kH part.
    for (int part = 0; part < 2; ++part) {
        const int tw = part == 0 ? kW : kW / 2, th = part == 0 ? kH : kH / 2;
        // Made as the 3D pass makes its picture: a target of the same kind, filled through a framebuffer.
        colorTex_ = Texture(GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, tw, th, GL_LINEAR);
        GLuint fbo = Framebuffer(0, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
        glViewport(0, 0, tw, th);
        glClearColor(want[0] / 255.0f, want[1] / 255.0f, want[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glViewport(part * kW, 0, kW, kH);
        windowWidth_ = kW, windowHeight_ = kH;
        Stretch(nullptr);
        glDeleteTextures(1, &colorTex_);
    }
    colorTex_ = saved;
    windowWidth_ = savedW, windowHeight_ = savedH;
    tintMul_ = savedMul, tintAdd_ = savedAdd;
    std::vector<uint8_t> back(size_t(2 * kW) * kH * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 2 * kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
    for (size_t i = 0; i < back.size() && fastStretch_; i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(back[i + c]) - int(want[c])) > 4) fastStretch_ = false;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 2 * kW, kH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return fastStretch_;
}

}  // namespace render
