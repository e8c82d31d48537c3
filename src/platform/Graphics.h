#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Axis-aligned box.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 size{0, 0, 0};
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
    Vec3 extents() const { return size * 0.5f; }
    void SetMinMax(const Vec3& mn, const Vec3& mx) {
        center = (mn + mx) * 0.5f;
        size = mx - mn;
    }
    void Encapsulate(const Vec3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }
    bool Contains(const Vec3& p) const {
        Vec3 a = min(), b = max();
        return p.x >= a.x && p.y >= a.y && p.z >= a.z && p.x <= b.x && p.y <= b.y && p.z <= b.z;
    }
};

// RGBA8 pixels made in code (no image files). Bump version after editing pixels.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
    bool repeat = true;
    unsigned version = 0;
    Texture() = default;
    Texture(std::string n, int w, int h)
        : name(std::move(n)), width(w), height(h), pixels(size_t(w) * h * 4, 255) {}
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& c);

    // A texture painted only when first needed (drawn, or a pixel read or written): a catalogue holds
    // a picture for every tyre, vinyl and car, and a run shows few of them.
    static std::shared_ptr<Texture> Deferred(std::string name, int w, int h,
                                             std::function<void(Texture&)> paint);
    // Paints a deferred texture now; nothing for one already painted. The renderer calls it before upload.
    void Realise();
    bool realised() const { return !paint_; }

private:
    std::function<void(Texture&)> paint_;
};
using TexturePtr = std::shared_ptr<Texture>;

struct Sprite {
    std::string name;
    TexturePtr texture;  // may be empty: drawn as a flat colour
};
using SpritePtr = std::shared_ptr<Sprite>;

// A material shared between renderers: colour, textures by property name, offsets, shader keywords.
class Material {
public:
    std::string name;
    std::string shader = "Standard";
    Material() = default;
    explicit Material(std::string n) : name(std::move(n)) {}

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    void SetColor(const std::string& prop, const Color& c) {
        colors_[prop] = c;
        ++version;
    }
    Color GetColor(const std::string& prop) const;
    bool HasColor(const std::string& prop) const { return colors_.count(prop) > 0; }

    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
    void SetTexture(const std::string& prop, TexturePtr t) {
        textures_[prop] = std::move(t);
        ++version;
    }
    TexturePtr GetTexture(const std::string& prop) const;
    Vec2 GetTextureOffset(const std::string& prop) const;
    void SetTextureOffset(const std::string& prop, const Vec2& offset) {
        offsets_[prop] = offset;
        ++version;
    }
    float GetFloat(const std::string& prop) const;
    void SetFloat(const std::string& prop, float v) {
        floats_[prop] = v;
        ++version;
    }

    void EnableKeyword(const std::string& k) {
        keywords_.insert(k);
        ++version;
    }
    void DisableKeyword(const std::string& k) {
        keywords_.erase(k);
        ++version;
    }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }

    unsigned version = 0;

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, Vec2> offsets_;
    std::map<std::string, float> floats_;
    std::set<std::string> keywords_;
};
using MaterialPtr = std::shared_ptr<Material>;

// A run of a mesh's indices drawn with one material.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Triangle mesh made in code. Bounds are local.
struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    // Empty: the whole mesh is one sub-mesh. Otherwise sub-mesh i is drawn with the renderer's material i.
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    unsigned version = 0;
    void RecalculateBounds();
};
using MeshPtr = std::shared_ptr<Mesh>;

// Draws a mesh with one or more materials (one per sub-mesh; the first is the main one). A sub-mesh
// past the end of the list is drawn with the last material.
class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(MaterialPtr m) {
        if (materials.empty())
            materials.push_back(std::move(m));
        else
            materials[0] = std::move(m);
    }
    // World-space box around the mesh.
    Bounds bounds() const;
};

// Triangles of the meshes drawn under the object (active objects, enabled renderers).
size_t DrawnTriangles(GameObject* root);

// Combined world bounds of every renderer under the object (empty box at the object if none).
Bounds CombinedRendererBounds(GameObject* root);

class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool useOcclusionCulling = true;
    Color backgroundColor{0.45f, 0.62f, 0.85f, 1.0f};
    int depth = 0;

    void OnEnable() override;
    void OnDisable() override;
    // The enabled camera drawing the scene (highest depth, most recently enabled on a tie).
    static Camera* main();
    // Screen pixels (origin bottom-left) and distance in front of the camera as z.
    Vec3 WorldToScreenPoint(const Vec3& world, int screenWidth = 1280, int screenHeight = 720) const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
};

// The sky's clouds turn with this object: its local z is the sky's up. The latest enabled one counts.
class Skybox : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    static Skybox* current();
};

class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };
    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    bool shadows = true;
};

}  // namespace platform
