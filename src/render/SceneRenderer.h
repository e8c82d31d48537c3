#pragma once
#include <array>
#include <vector>

#include "platform/Graphics.h"
#include "render/GpuCache.h"
#include "render/ShaderProgram.h"

namespace render {

struct RenderSettings {
    bool shadows = true;
    int shadowResolution = 2048;
    float shadowDistance = 70.0f;  // metres in front of the camera covered by the shadow map
};

// The six planes of a view-projection's frustum (inside: dot(n, p) + d >= 0).
std::array<platform::Vec4, 6> FrustumPlanes(const platform::Mat4& viewProj);
bool BoxInFrustum(const std::array<platform::Vec4, 6>& planes, const platform::Bounds& box);

// Draws the engine's 3D scene through its main camera: sky, lit meshes with their materials, the
// directional light's shadows, point lights and fog.
class SceneRenderer {
public:
    bool Init();
    void Render(int width, int height, const RenderSettings& settings);
    GpuCache& cache() { return cache_; }
    int drawnLastFrame() const { return drawn_; }

private:
    struct Item {
        platform::MeshRenderer* renderer;
        platform::Mat4 model;
        platform::MaterialPtr material;
        float depth;
        bool transparent;
    };
    void EnsureShadowMap(int size);
    void ShadowPass(const std::vector<Item>& items, const platform::Mat4& lightViewProj, int size);
    void DrawItem(const Item& item);

    GpuCache cache_;
    ShaderProgram lit_, depth_, sky_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0, skyVao_ = 0;
    int shadowSize_ = 0;
    int drawn_ = 0;
};

}  // namespace render
