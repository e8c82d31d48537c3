#pragma once
#include <vector>

#include "render/BloomPass.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"
#include "render/UiDrawList.h"

namespace render {

// Where the 3D pass draws. At full size without multisampling that is the window itself, at no cost;
// otherwise a framebuffer of its own at the render scale with the samples asked, resolved and stretched
// into the window before the interface is drawn over it at the window's full resolution. With the bloom
// on, the picture always goes through a texture of its own, so its glow can be added as it is copied.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Builds the program that stretches the picture. False when it does not compile.
    bool Init();

    // Binds the target for a window of windowWidth x windowHeight. scale is clamped to 0.25..1 and
    // samples to what the driver offers (0 or 1: none).
    void Begin(int windowWidth, int windowHeight, float scale, int samples, bool bloom = false);
    // Copies the picture into the window (nothing when the pass drew there directly) and binds the window.
    // `glow`: where the picture glows, which the bloom (when on) works over. With `labels` (the window
    // area, origin bottom-left, where labels placed in the world are drawn) the scene's depth goes into
    // the window's depth buffer over that area, so those labels are hidden behind nearer geometry at any
    // render scale or sample count. Nothing else drawn over the picture tests depth, so the rest of the
    // window's depth is left alone. With `visible` (window pixels) the stretch fills only those parts of
    // the window: the rest is under the interface's opaque panels.
    void End(const GlowArea& glow = GlowArea{}, const Rect* labels = nullptr,
             const std::vector<Rect>* visible = nullptr);

    // Whether End copies the picture into the window through a stretch (not when the pass drew into the
    // window itself or the samples resolve straight into it): only then does the tint apply.
    bool stretches() const;
    // The picture's colour is multiplied by mul and add is added as it is stretched into the window.
    void SetTint(const platform::Vec3& mul, const platform::Vec3& add) { tintMul_ = mul, tintAdd_ = add; }

    // The size the 3D pass draws at, and the framebuffer it draws into (0: the window).
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return drawFbo_; }
    int samples() const { return samples_; }
    // Whether the last picture had its glow added (the bloom on, and something glowing).
    bool bloomed() const { return bloomRan_; }

private:
    void Allocate(int width, int height, int samples, bool resolveCopy);
    void Release();
    void Stretch(const std::vector<Rect>* visible);
    void CopyDepth(const Rect& area);

    GLuint drawFbo_ = 0;                            // the framebuffer being drawn (0: the window)
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;  // multisampled, at the internal size
    GLuint fbo_ = 0, colorTex_ = 0, depthTex_ = 0;  // single-sampled, at the internal size
    GLuint vao_ = 0;
    ShaderProgram upscale_, depthCopy_;
    BloomPass bloom_;
    bool bloomOn_ = false, bloomReady_ = false, bloomRan_ = false;
    int width_ = 0, height_ = 0, samples_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool allocatedCopy_ = false;
    int maxSamples_ = -1;
    platform::Vec3 tintMul_{1.0f}, tintAdd_{0.0f};
};

}  // namespace render
