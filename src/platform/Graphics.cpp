/*
 * Computes what the drawing types report: pixels painted on demand, material lookups with
 * fallbacks, boxes and camera matrices. Cameras and skyboxes join static lists when enabled and
 * leave them when disabled, so enabling order settles which one main() and current() choose. Boxes
 * pass from a mesh's local bounds to world space and then into a combined box, so stale mesh
 * bounds carry through to both.
 */
#include "platform/Graphics.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

std::shared_ptr<Texture> Texture::Deferred(std::string name, int w, int h,
                                           std::function<void(Texture&)> paint) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = std::max(w, 0);
    t->height = std::max(h, 0);
    t->paint_ = std::move(paint);
    return t;
}

void Texture::Realise() {
    if (!paint_) return;
    // The painter is moved out and cleared before it runs, because it may call SetPixel, which
    // calls Realise again; that inner call must return at once instead of recursing.
    auto paint = std::move(paint_);
    paint_ = nullptr;
    pixels.assign(size_t(width) * height * 4, 255);
    paint(*this);
    ++version;
}

void Texture::SetPixel(int x, int y, const Color& c) {
    // Painting comes first, or a later paint would overwrite this pixel. The version is left alone
    // here, so callers bump it after their edits.
    Realise();
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t i = (size_t(y) * width + x) * 4;
    // Clamps, then rounds to the nearest byte: 0.5 becomes 128, and 1.7 becomes 255.
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    pixels[i] = b(c.r);
    pixels[i + 1] = b(c.g);
    pixels[i + 2] = b(c.b);
    pixels[i + 3] = b(c.a);
}
Color Texture::GetPixel(int x, int y) const {
    const_cast<Texture*>(this)->Realise();  // painting a deferred texture does not change what it shows
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    size_t i = (size_t(y) * width + x) * 4;
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, pixels[i + 3] / 255.0f};
}
void Texture::Fill(const Color& c) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(x, y, c);
    ++version;
}

// Unset properties have fallbacks: white for colours, null for textures, and zero for offsets and
// floats.
Color Material::GetColor(const std::string& prop) const {
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color::White() : it->second;
}
TexturePtr Material::GetTexture(const std::string& prop) const {
    auto it = textures_.find(prop);
    return it == textures_.end() ? nullptr : it->second;
}
Vec2 Material::GetTextureOffset(const std::string& prop) const {
    auto it = offsets_.find(prop);
    return it == offsets_.end() ? Vec2(0, 0) : it->second;
}
float Material::GetFloat(const std::string& prop) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? 0.0f : it->second;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vec3 mn = vertices[0], mx = vertices[0];
    for (const Vec3& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds.SetMinMax(mn, mx);
}

// Transforms all eight local corners, since rotation can make any of them the extreme one; the
// result may be looser than the mesh itself. Without a mesh it is a zero-size box at the object's
// position.
Bounds MeshRenderer::bounds() const {
    Bounds local = mesh ? mesh->bounds : Bounds{};
    Mat4 m = gameObject()->transform().localToWorldMatrix();
    Vec3 mn = local.min(), mx = local.max();
    Bounds out;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks min or max on one axis: i = 5 takes max x, min y, max z.
        Vec3 corner((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
        Vec3 w = Vec3(m * Vec4(corner, 1.0f));
        if (first) {
            out.center = w;
            out.size = Vec3(0);
            first = false;
        } else {
            out.Encapsulate(w);
        }
    }
    return out;
}

size_t DrawnTriangles(GameObject* root) {
    size_t n = 0;
    // Three indices make a triangle, so 36 indices count as 12. An inactive root gives 0.
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(false))
        if (r->enabled() && r->mesh) n += r->mesh->indices.size() / 3;
    return n;
}

Bounds CombinedRendererBounds(GameObject* root) {
    Bounds b;
    b.center = root->transform().position();
    bool any = false;
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(false)) {
        if (!r->enabled()) continue;
        if (!any) {
            // The first enabled renderer replaces the placeholder box, so the root's position does
            // not stretch the result.
            b = r->bounds();
            any = true;
        } else {
            b.Encapsulate(r->bounds());
        }
    }
    return b;
}

namespace {
std::vector<Ref<Camera>>& Cameras() {
    static std::vector<Ref<Camera>> cams;
    return cams;
}
}  // namespace

void Camera::OnEnable() {
    Cameras().emplace_back(this);
}
void Camera::OnDisable() {
    auto& v = Cameras();
    // Dead references are dropped along with this camera. Enabling it again appends it at the end,
    // making it the newest.
    std::erase_if(v, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}
namespace {
std::vector<Ref<Skybox>>& Skyboxes() {
    static std::vector<Ref<Skybox>> v;
    return v;
}
}  // namespace

void Skybox::OnEnable() {
    Skyboxes().emplace_back(this);
}
void Skybox::OnDisable() {
    std::erase_if(Skyboxes(), [this](const Ref<Skybox>& s) { return !s || s.get() == this; });
}
Skybox* Skybox::current() {
    auto& v = Skyboxes();
    std::erase_if(v, [](const Ref<Skybox>& s) { return !s; });
    // Walks backwards so that the latest enabled skybox is found first.
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return it->get();
    return nullptr;
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (auto& r : Cameras()) {
        Camera* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // The >= lets a later entry win a tie: with depths 0, 1, 1 the third camera is chosen.
        if (!best || c->depth >= best->depth) best = c;
    }
    return best;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = gameObject()->transform();
    Vec3 p = t.position();
    Vec3 f = t.forward();
    Vec3 u = t.up();
    // Left-handed world: +X right, +Y up, +Z forward.
    return glm::lookAtLH(p, p + f, u);
}
Mat4 Camera::ProjectionMatrix(float aspect) const {
    // The field of view is vertical and in degrees; glm takes radians. This variant maps depth to
    // -1..1.
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect, nearClipPlane, farClipPlane);
}
// Height must not be 0, as the aspect ratio divides by it. Behind the camera z is negative and x
// and y come out mirrored, so check z before using them.
Vec3 Camera::WorldToScreenPoint(const Vec3& world, int w, int h) const {
    Vec4 clip = ProjectionMatrix(float(w) / float(h)) * ViewMatrix() * Vec4(world, 1.0f);
    float depthAlong =
        glm::dot(world - gameObject()->transform().position(), gameObject()->transform().forward());
    // A point level with the camera has w near 0 and no usable projection, so the division is
    // skipped.
    if (std::fabs(clip.w) < 1e-6f) return {0, 0, depthAlong};
    Vec3 ndc = Vec3(clip) / clip.w;
    // Maps -1..1 to pixels: ndc.x = 0.5 at width 1280 gives 0.75 * 1280 = 960.
    return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, depthAlong};
}

}  // namespace platform
