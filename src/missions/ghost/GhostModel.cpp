/*
 * Builds drawable copies of a car at its present position and rotation, in two ways. Build repeats
 * the tree of objects and shares the meshes; BuildMerged bakes the parts into one new mesh in the
 * car's own frame, with a single material. See-through materials get their tint from MakeGhostly
 * in both. Without a car the result is an empty object, not null. Nothing here follows the car
 * afterwards, so the caller has to move the result.
 */
#include "missions/ghost/GhostModel.h"

#include <map>
#include <utility>

#include "platform/Graphics.h"

using namespace platform;

namespace {

using MaterialCopies = std::map<const Material*, MaterialPtr>;

void MakeGhostly(Material& m, const Color& c, float alpha) {
    const Color pale(0.62f, 0.85f, 1.0f, 1);
    const float k = 0.55f;
    // Each channel goes 55% of the way to pale: red paint (1, 0, 0) becomes about (0.79, 0.47,
    // 0.55). Alpha is multiplied, so a material that was already see-through ends up fainter
    // still.
    m.SetColor(
        Color(c.r + (pale.r - c.r) * k, c.g + (pale.g - c.g) * k, c.b + (pale.b - c.b) * k, c.a * alpha));
    // A faint light of its own, so it reads as a ghost in the shade of a tunnel too.
    m.SetColor("_EmissionColor", Color(0.1f, 0.18f, 0.28f, 1));
}

// At full alpha the car's own material is shared, so a later change to it shows on both. Below
// that, the map gives parts that shared a material one common copy.
MaterialPtr CopyOf(const MaterialPtr& source, float alpha, MaterialCopies& copies) {
    if (!source) return nullptr;
    if (alpha >= 1) return source;
    // The lookup adds an empty entry on the first visit, and copy refers to it, so filling copy
    // also fills the map.
    auto& copy = copies[source.get()];
    if (!copy) {
        copy = std::make_shared<Material>(*source);
        MakeGhostly(*copy, source->color(), alpha);
    }
    return copy;
}

// Appends a renderer's mesh to `into`, its vertices moved from the renderer's frame to the car's.
void Append(const MeshRenderer& r, const Mat4& toCar, Mesh& into) {
    const Mesh& m = *r.mesh;
    const Mat4 model = toCar * r.gameObject()->transform().localToWorldMatrix();
    // The inverse transpose keeps normals at right angles to the surface when a part is scaled
    // unevenly.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    // Taken before any vertex is added: index 5 of a part that starts at vertex 1000 becomes 1005.
    const auto base = static_cast<uint32_t>(into.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        into.vertices.push_back(Vec3(model * Vec4(m.vertices[i], 1)));
        // Missing or zero-length normals point up and missing uvs become 0, so both arrays stay as
        // long as the vertices.
        const Vec3 n = i < m.normals.size() ? normals * m.normals[i] : Vec3(0, 1, 0);
        into.normals.push_back(glm::length(n) > 1e-6f ? glm::normalize(n) : Vec3(0, 1, 0));
        into.uvs.push_back(i < m.uvs.size() ? m.uvs[i] : Vec2(0));
    }
    // A mirrored part keeps its faces outward once its mirror is baked in.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // With base added, an index beyond this part could point into another part's vertices, so
        // the triangle is dropped.
        if (a >= m.vertices.size() || b >= m.vertices.size() || c >= m.vertices.size()) continue;
        if (mirrored) std::swap(b, c);
        into.indices.insert(into.indices.end(), {base + a, base + b, base + c});
    }
}

void CopyRenderer(const MeshRenderer& source, GameObject* into, float alpha, MaterialCopies& copies) {
    auto* r = into->AddComponent<MeshRenderer>();
    r->mesh = source.mesh;
    for (const MaterialPtr& m : source.materials) r->materials.push_back(CopyOf(m, alpha, copies));
    // A see-through car casts no shadow: it is not really there.
    r->castShadows = alpha >= 1 && source.castShadows;
    r->receiveShadows = source.receiveShadows;
}

// An inactive child is skipped with everything below it. A child without a renderer is still
// copied, because its local transform places the children under it.
void CopyChildren(Transform& from, GameObject* into, float alpha, MaterialCopies& copies) {
    for (int i = 0; i < from.childCount(); ++i) {
        Transform* child = from.GetChild(i);
        GameObject* source = child->gameObject();
        if (!source->activeSelf()) continue;
        GameObject* copy = GameObject::Create(source->name, into);
        copy->transform().SetLocalPosition(child->localPosition());
        copy->transform().SetLocalRotation(child->localRotation());
        copy->transform().SetLocalScale(child->localScale());
        if (auto* r = source->GetComponent<MeshRenderer>(); r && r->enabled())
            CopyRenderer(*r, copy, alpha, copies);
        CopyChildren(*child, copy, alpha, copies);
    }
}

}  // namespace

GameObject* GhostModel::BuildMerged(GameObject* car, const std::string& name, float alpha) {
    GameObject* root = GameObject::Create(name);
    if (!car) return root;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    // With the car's own transform undone, the vertices come out relative to the car, and moving
    // the root moves the whole ghost.
    const Mat4 toCar = glm::inverse(car->transform().localToWorldMatrix());
    Color paint = Color::White();
    bool painted = false;
    for (MeshRenderer* r : car->GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh) continue;
        // The first part drawn settles the colour, with or without a material; if it has none, the
        // paint stays white.
        if (!painted && r->material()) paint = r->material()->color();  // the body comes first
        painted = true;
        Append(*r, toCar, *mesh);
    }
    mesh->RecalculateBounds();
    auto material = std::make_shared<Material>(name);
    MakeGhostly(*material, paint, alpha);
    auto* renderer = root->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetMaterial(material);
    renderer->castShadows = false;
    root->transform().SetPositionAndRotation(car->transform().position(), car->transform().rotation());
    return root;
}

GameObject* GhostModel::Build(GameObject* car, const std::string& name, float alpha) {
    GameObject* root = GameObject::Create(name);
    if (!car) return root;
    // Lives for this one call, so two ghosts do not share see-through copies.
    MaterialCopies copies;
    root->transform().SetLocalScale(car->transform().localScale());
    if (auto* r = car->GetComponent<MeshRenderer>(); r && r->enabled()) CopyRenderer(*r, root, alpha, copies);
    CopyChildren(car->transform(), root, alpha, copies);
    root->transform().SetPositionAndRotation(car->transform().position(), car->transform().rotation());
    return root;
}
