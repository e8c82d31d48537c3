/*
 * Makes the materials, meshes and scene objects that the city is assembled from. Paint turns a
 * name into a material and keeps it, so a later request for the same name gets the same one. Drawn
 * creates an object that is seen but not solid, while Solid creates one that is solid but not
 * seen. Ramp puts the two ideas together, and Volume adds a trigger that senses without blocking.
 * TiledBox and Pose supply the shapes and placements that go into larger meshes.
 */
#include "city/CityGeometry.h"

#include <cmath>
#include <map>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "garage/Data_Info_Handler.h"
#include "platform/Meshes.h"
#include "platform/Textures.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace city_geometry {

namespace {
// Pale wall with rows of dark windows; the building's colour tints it.
TexturePtr WindowTexture() {
    auto t = std::make_shared<Texture>("city_windows", 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The tile holds two windows across and two up. Within each 16-pixel cell the glass
            // covers columns 4 to 12 and rows 5 to 12: x = 20 falls on column 4 and is glass, x =
            // 31 falls on column 15 and is wall.
            bool window = (x % 16) >= 4 && (x % 16) < 13 && (y % 16) >= 5 && (y % 16) < 13;
            t->SetPixel(x, y, window ? Color(0.25f, 0.3f, 0.38f, 1) : Color(0.95f, 0.95f, 0.93f, 1));
        }
    return t;
}

MaterialPtr Make(const std::string& name) {
    static const std::map<std::string, Color> colours = {
        {"asphalt", {0.5f, 0.5f, 0.52f, 1}},      {"road", {1, 1, 1, 1}},
        {"sidewalk", {0.72f, 0.7f, 0.66f, 1}},    {"grass", {0.38f, 0.62f, 0.3f, 1}},
        {"concrete", {0.62f, 0.62f, 0.6f, 1}},    {"paint", {0.95f, 0.95f, 0.92f, 1}},
        {"ramp", {0.95f, 0.62f, 0.12f, 1}},       {"tunnel", {0.45f, 0.43f, 0.4f, 1}},
        {"lampPost", {0.2f, 0.22f, 0.25f, 1}},    {"lampGlow", {1.0f, 0.93f, 0.7f, 1}},
        {"lampHead", {0.85f, 0.82f, 0.7f, 1}},    {"dust", {0.75f, 0.7f, 0.62f, 0.55f}},
        {"barrier", {0.9f, 0.15f, 0.12f, 1}},     {"tree", {0.18f, 0.45f, 0.2f, 1}},
        {"trunk", {0.4f, 0.28f, 0.18f, 1}},       {"roof", {0.35f, 0.35f, 0.37f, 1}},
        {"rail", {0.8f, 0.8f, 0.82f, 1}},         {"bin", {0.15f, 0.45f, 0.25f, 1}},
        {"shelter", {0.3f, 0.55f, 0.75f, 1}},     {"mirror", {0.75f, 0.85f, 0.95f, 1}},
        {"mirrorBroken", {0.5f, 0.55f, 0.6f, 1}}, {"hydrant", {0.85f, 0.15f, 0.1f, 1}},
        {"sign", {0.95f, 0.8f, 0.1f, 1}},         {"police", {0.1f, 0.12f, 0.2f, 1}},
        {"policeLights", {0.2f, 0.35f, 1.0f, 1}}, {"skin", {0.85f, 0.68f, 0.55f, 1}}};
    auto m = std::make_shared<Material>("city_" + name);
    // Seven characters starting with '#' mean a building colour. A shorter form such as "#fff"
    // misses this branch, is not in the table either and ends up plain grey.
    if (name.size() == 7 && name[0] == '#') {
        m->SetColor(
            Data_Info_Handler::GetColorFromString(name.substr(1)).value_or(Color(0.7f, 0.7f, 0.7f, 1)));
        // One window texture serves every building colour; only the tint differs between those
        // materials.
        static TexturePtr windows = WindowTexture();
        m->SetMainTexture(windows);
        return m;
    }
    // An unknown name is not an error: it gives a grey material without a texture.
    auto it = colours.find(name);
    m->SetColor(it != colours.end() ? it->second : Color(0.7f, 0.7f, 0.7f, 1));
    if (name == "road") m->SetMainTexture(textures::Road(128, 2));
    if (name == "asphalt") m->SetMainTexture(textures::Asphalt(64));
    if (name == "grass") m->SetMainTexture(textures::Grass(64));
    if (name == "sidewalk" || name == "concrete" || name == "tunnel")
        m->SetMainTexture(textures::Concrete(64));
    if (name == "ramp") m->SetMainTexture(textures::Chevrons(64));
    return m;
}
}  // namespace

MaterialPtr Paint(const std::string& name) {
    static std::map<std::string, MaterialPtr> cache;
    // Indexing the map adds a null entry for a new name, and the reference lets Make's result land
    // in that entry. The material is shared, so a caller that changes it changes everything
    // painted with that name.
    MaterialPtr& m = cache[name];
    if (!m) m = Make(name);
    return m;
}

MeshPtr TiledBox(const Vec3& size, float tile) {
    MeshPtr box = meshes::Box(size);
    for (size_t i = 0; i < box->vertices.size(); ++i) {
        // The normal tells which face a vertex belongs to, and so which two sides of the box its
        // texture spans. For a box of 4 x 3 x 0.2 with a tile of 1, the front scales its uvs by
        // (4, 3) and the top by (4, 0.2). The tile must not be zero, as it divides.
        Vec3 n = glm::abs(box->normals[i]);
        Vec2 dims = n.x > 0.5f   ? Vec2(size.z, size.y)
                    : n.y > 0.5f ? Vec2(size.x, size.z)
                                 : Vec2(size.x, size.y);
        box->uvs[i] *= dims / tile;
    }
    ++box->version;
    return box;
}

GameObject* Drawn(GameObject* parent, const std::string& name, MeshPtr mesh, MaterialPtr material,
                  bool castShadows) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(material));
    r->castShadows = castShadows;
    return go;
}

GameObject* Solid(GameObject* parent, const std::string& name, const Vec3& centre, const Vec3& size,
                  const Quat& rotation) {
    GameObject* go = GameObject::Create(name, parent);
    // The pose is set in world space after parenting, so the centre means the same place whatever
    // the parent's own pose is.
    go->transform().SetPositionAndRotation(centre, rotation);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
}

GameObject* Ramp(GameObject* parent, const std::string& name, const Vec3& position, float heading,
                 const Vec3& size, const std::string& material) {
    GameObject* go = Drawn(parent, name, meshes::Wedge(size), Paint(material));
    go->transform().SetPositionAndRotation(position, math::Euler(0, heading, 0));
    // Solid as one tilted box: a flat face to leave from, where triangle seams could kick a wheel.
    const float slope = std::atan2(size.y, size.z);
    // The collider runs along the slope, not the base: a ramp 3 high and 4 long needs a box 5
    // long, tilted by about 37 degrees.
    const float length = std::sqrt(size.y * size.y + size.z * size.z);
    const float thickness = 1.0f;
    GameObject* solid = GameObject::Create("Slope", go);
    Quat tilt = math::Euler(-slope * math::kRad2Deg, 0, 0);
    solid->transform().SetLocalRotation(tilt);
    // Starts at the middle of the slope and moves half the thickness down along the tilted up
    // axis, so that the box's top face, not its centre, lies on the drawn slope. Without the shift
    // a car would ride half a metre above the ramp.
    solid->transform().SetLocalPosition(Vec3(0, size.y * 0.5f, 0) - tilt * Vec3(0, thickness * 0.5f, 0));
    solid->AddComponent<BoxCollider>()->size = Vec3(size.x, thickness, length);
    return go;
}

GameObject* Volume(GameObject* parent, const std::string& name, const Vec3& centre, const Vec3& size,
                   const std::string& tag) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = tag;
    go->transform().SetPosition(centre);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return go;
}

Mat4 Pose(const Vec3& position, float headingDegrees) {
    // The part is turned first and moved second, so the heading spins it about its own origin
    // rather than swinging it around the target's.
    return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(math::Euler(0, headingDegrees, 0));
}

}  // namespace city_geometry
