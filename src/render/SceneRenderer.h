#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/Graphics.h"
#include "render/BloomPass.h"
#include "render/EffectsRenderer.h"
#include "render/GpuCache.h"
#include "render/ShaderProgram.h"

namespace render {

struct RenderSettings {
    bool shadows = true;
    int shadowResolution = 2048;
    float shadowDistance = 70.0f;  // metres in front of the camera covered by the shadow map
    // Lighting per vertex, no shadows, highlights or normal maps: a few operations a pixel for the
    // weakest machines.
    bool simpleShading = false;
    GLuint framebuffer = 0;  // where the pass draws (0: the window)
    // Called with the pass's size once the picture is cleared: marks in the depth buffer where the
    // interface will cover it, so those pixels are not shaded.
    std::function<void(int width, int height)> markHidden;
};

// The six planes of a view-projection's frustum (inside: dot(n, p) + d >= 0).
std::array<platform::Vec4, 6> FrustumPlanes(const platform::Mat4& viewProj);
bool BoxInFrustum(const std::array<platform::Vec4, 6>& planes, const platform::Bounds& box);

// Draws the engine's 3D scene through its main camera: sky, lit meshes with their materials, the
// directional light's shadows, point lights and fog, then the effects (ground marks, particles).
class SceneRenderer {
public:
    bool Init();
    void Render(int width, int height, const RenderSettings& settings);
    GpuCache& cache() { return cache_; }
    int drawnLastFrame() const { return drawn_; }
    bool shadowsLastFrame() const { return shadowsDrawn_; }
    // Where the last picture had something that glows (a lit lamp, a flame, sparks): the bloom works
    // over that alone, and is skipped when nothing glows.
    const GlowArea& glowLastFrame() const { return glow_; }

private:
    struct Item {
        platform::MeshRenderer* renderer;
        platform::Mat4 model;
        platform::MaterialPtr material;
        uint32_t firstIndex, indexCount;  // count 0: the whole mesh
        platform::TexturePtr bump;        // the normal map, when the material uses one
        int variant;                      // which lit program: kNormalMapped, kGlossy, kUntextured
        platform::Bounds bounds;
        float depth;
        bool transparent;
    };
    struct Lights {
        platform::Vec3 sunDir{0, -1, 0}, sunColor{1, 1, 1};
        bool sunShadows = false;
        int count = 0;
        platform::Vec4 posRange[4]{};
        platform::Vec3 colors[4]{};
    };
    Lights CollectLights() const;
    void CollectItems(const platform::Vec3& camPos, const platform::Vec3& camFwd);
    platform::Mat4 ShadowMatrix(const RenderSettings& settings, const platform::Vec3& sunDir,
                                const platform::Vec3& camPos, const platform::Vec3& camFwd) const;
    void EnsureShadowMap(int size);
    void ShadowPass(const std::vector<Item>& items, const platform::Mat4& lightViewProj, int size);
    void SetFrameUniforms(ShaderProgram& p, const platform::Mat4& viewProj,
                          const platform::Mat4& lightViewProj, bool shadows, const Lights& lights,
                          const platform::Vec3& camPos, const platform::Vec3& horizon, float fogDensity);
    void ClearForOpaque(const platform::Color& background);
    // The program an item of this lit variant is drawn with this frame (the simple one at low quality).
    ShaderProgram& ProgramFor(int variant);
    // The items in view, opaque ones by program and front to back, see-through ones back to front.
    void SortVisible();
    void DrawList(const std::vector<const Item*>& items);
    void DrawTransparent();
    void MarkParticleGlow();  // additive particles (sparks, flames) glow for the bloom
    void DrawItem(ShaderProgram& p, const Item& item);
    static void DrawRange(const GpuMesh& g, const Item& item);
    void DrawSky(const platform::Mat4& view, const platform::Mat4& proj, const platform::Vec3& horizon,
                 const platform::Vec3& sunDir);

    GpuCache cache_;
    EffectsRenderer effects_;
    // Untextured: the material has no picture, so its colour is taken as it is rather than read through
    // the white texture's one texel at every pixel.
    static constexpr int kNormalMapped = 1, kGlossy = 2, kUntextured = 4, kLitVariants = 8;
    ShaderProgram lit_[kLitVariants], simple_, depth_, sky_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0, skyVao_ = 0;
    int shadowSize_ = 0;
    int drawn_ = 0;
    bool shadowsDrawn_ = false;
    bool simpleFrame_ = false;  // this frame lights per vertex
    GlowArea glow_;
    platform::Mat4 viewProj_{1.0f};
    // Reused every frame, so a frame allocates nothing once the scene is steady.
    std::vector<Item> items_;
    std::vector<const Item*> opaque_, transparent_;
};

}  // namespace render
