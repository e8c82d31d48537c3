#include "render/SceneTarget.h"

#include <algorithm>
#include <cmath>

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
    for (GLuint* rb : {&msColor_, &msDepth_, &depth_})
        if (*rb) glDeleteRenderbuffers(1, rb), *rb = 0;
    if (colorTex_) glDeleteTextures(1, &colorTex_), colorTex_ = 0;
    width_ = height_ = samples_ = 0;
    allocatedCopy_ = false;
}

void SceneTarget::Allocate(int width, int height, int samples, bool resolveCopy) {
    Release();
    width_ = width, height_ = height, samples_ = samples;
    if (samples > 1) {
        msColor_ = Renderbuffer(GL_RGBA8, width, height, samples);
        msDepth_ = Renderbuffer(GL_DEPTH_COMPONENT24, width, height, samples);
        msFbo_ = Framebuffer(msColor_, msDepth_);
    }
    // Without samples this is where the pass draws; with them, where the samples resolve before the
    // picture is stretched (a multisampled picture cannot be resolved and scaled in one copy).
    if (samples <= 1 || resolveCopy) {
        glGenTextures(1, &colorTex_);
        glBindTexture(GL_TEXTURE_2D, colorTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (samples <= 1) depth_ = Renderbuffer(GL_DEPTH_COMPONENT24, width, height, 0);
        fbo_ = Framebuffer(0, depth_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    }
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
    if (samples == 0 && w == windowWidth_ && h == windowHeight_ && !bloomOn_) {
        if (msFbo_ || fbo_) Release();
        drawFbo_ = 0;
        width_ = w, height_ = h;
    } else {
        const bool copy = samples > 0 && (w != windowWidth_ || h != windowHeight_ || bloomOn_);
        if (w != width_ || h != height_ || samples != samples_ || copy != allocatedCopy_ ||
            (!msFbo_ && !fbo_))
            Allocate(w, h, samples, copy);
        drawFbo_ = samples > 0 ? msFbo_ : fbo_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

void SceneTarget::End(const GlowArea& glow) {
    bloomRan_ = false;
    const bool same = width_ == windowWidth_ && height_ == windowHeight_;
    if (drawFbo_ != 0) {
        // The window's depth buffer did not see the scene: world-space labels then draw unoccluded.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (drawFbo_ != 0 && samples_ > 0 && same && !bloomOn_) {
        // Multisampled at the window's size: the resolve is the copy.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else if (drawFbo_ != 0) {
        if (samples_ > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        // The glow goes onto the picture at its own size, before the stretch: at a lowered render
        // scale that is a fraction of the window's pixels.
        bloomRan_ = bloomOn_ && glow.any;
        if (bloomRan_) bloom_.Apply(colorTex_, fbo_, width_, height_, glow);
        // Stretched by drawing the picture as a texture: the software renderer's scaling copy is several
        // times slower than a textured triangle over the window.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth_, windowHeight_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        upscale_.Use();
        glUniform1i(upscale_.Uniform("uPicture"), 0);
        glBindTexture(GL_TEXTURE_2D, colorTex_);
        glBindVertexArray(vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth_, windowHeight_);
    if (drawFbo_ != 0) {
        // The scene's depth stayed in its own target: labels placed in the world that test against the
        // window's depth then draw over the scene rather than against a stale buffer.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

bool SceneTarget::Init() {
    glGenVertexArrays(1, &vao_);
    // Without the bloom's programs the picture is still drawn, only without its glow.
    bloomReady_ = bloom_.Init();
    return upscale_.Build("upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment);
}

}  // namespace render
