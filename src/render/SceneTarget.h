#pragma once
#include <vector>

#include "render/BloomPass.h"
#include "render/Gl.h"
#include "render/ShaderProgram.h"
#include "render/UiDrawList.h"

namespace render {

// Where the 3D pass draws: a framebuffer of its own at the render scale with the samples asked, resolved
// and stretched (or copied, at full size) into the window before the interface is drawn over it at the
// window's full resolution. Its depth stays a texture, which the labels placed in the world test against.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Builds the programs that stretch the picture (the plain one from plainFragment, given only by
    // tests). False when one does not compile.
    bool Init(const char* plainFragment = nullptr);
    // Stretches a picture of a known colour into the bottom-left corner of the window (bound, at least
    // 300 x 90) at the two scales the game uses and reads it back; the corner is cleared to black after.
    // Where the colour comes back wrong the stretch takes the slower program from then on. Returns
    // whether the fast one kept its colours (true as well when the window is too small to look).
    bool CheckStretch(int windowWidth, int windowHeight);
    bool fastStretch() const { return fastStretch_; }

    // Binds the target for a window of windowWidth x windowHeight. scale is clamped to 0.25..1 and
    // samples to what the driver offers (0 or 1: none).
    void Begin(int windowWidth, int windowHeight, float scale, int samples, bool bloom = false);
    // Copies the picture into the window and binds the window. `glow`: where the picture glows, which
    // the bloom (when on) works over. With `depthForLabels` the scene's depth is left in depthTexture()
    // (resolved from its samples), so labels placed in the world are hidden behind nearer geometry at
    // any render scale or sample count. With `visible` (window pixels, origin bottom-left) the stretch
    // fills only those parts of the window: the rest is under the interface's opaque panels.
    void End(const GlowArea& glow = GlowArea{}, bool depthForLabels = false,
             const std::vector<Rect>* visible = nullptr);

    // Whether End copies the picture into the window through a stretch (not when the samples resolve
    // straight into it): only then does the tint apply.
    bool stretches() const;
    // The picture's colour is multiplied by mul and add is added as it is stretched into the window.
    void SetTint(const platform::Vec3& mul, const platform::Vec3& add) { tintMul_ = mul, tintAdd_ = add; }

    // The size the 3D pass draws at, the framebuffer it draws into, and the scene's depth (over the
    // whole window, 0 near to 1 far) once End has run.
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return drawFbo_; }
    GLuint depthTexture() const { return depthTex_; }
    int samples() const { return samples_; }
    // Whether the last picture had its glow added (the bloom on, and something glowing).
    bool bloomed() const { return bloomRan_; }

private:
    void Allocate(int width, int height, int samples, bool resolveCopy);
    void Release();
    void Stretch(const std::vector<Rect>* visible);

    GLuint drawFbo_ = 0;                            // the framebuffer being drawn
    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;  // multisampled, at the internal size
    GLuint fbo_ = 0, colorTex_ = 0, depthTex_ = 0;  // single-sampled, at the internal size
    GLuint vao_ = 0;
    ShaderProgram stretch_, stretchTinted_;
    BloomPass bloom_;
    bool bloomOn_ = false, bloomReady_ = false, bloomRan_ = false;
    int width_ = 0, height_ = 0, samples_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool allocatedCopy_ = false;
    bool fastStretch_ = true;  // the plain program keeps the picture's colours here
    int maxSamples_ = -1;
    platform::Vec3 tintMul_{1.0f}, tintAdd_{0.0f};
};

}  // namespace render
