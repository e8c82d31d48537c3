#include "missions/ghost/GhostModel.h"

#include <map>

#include "platform/Graphics.h"

using namespace platform;

namespace {

using MaterialCopies = std::map<const Material*, MaterialPtr>;

MaterialPtr CopyOf(const MaterialPtr& source, float alpha, MaterialCopies& copies) {
    if (!source) return nullptr;
    if (alpha >= 1) return source;
    auto& copy = copies[source.get()];
    if (!copy) {
        copy = std::make_shared<Material>(*source);
        const Color c = source->color();
        const Color pale(0.62f, 0.85f, 1.0f, 1);
        const float k = 0.55f;
        copy->SetColor(
            Color(c.r + (pale.r - c.r) * k, c.g + (pale.g - c.g) * k, c.b + (pale.b - c.b) * k, c.a * alpha));
        // A faint light of its own, so it reads as a ghost in the shade of a tunnel too.
        copy->SetColor("_EmissionColor", Color(0.1f, 0.18f, 0.28f, 1));
    }
    return copy;
}

void CopyRenderer(const MeshRenderer& source, GameObject* into, float alpha, MaterialCopies& copies) {
    auto* r = into->AddComponent<MeshRenderer>();
    r->mesh = source.mesh;
    for (const MaterialPtr& m : source.materials) r->materials.push_back(CopyOf(m, alpha, copies));
    // A see-through car casts no shadow: it is not really there.
    r->castShadows = alpha >= 1 && source.castShadows;
    r->receiveShadows = source.receiveShadows;
}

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

GameObject* GhostModel::Build(GameObject* car, const std::string& name, float alpha) {
    GameObject* root = GameObject::Create(name);
    if (!car) return root;
    MaterialCopies copies;
    root->transform().SetLocalScale(car->transform().localScale());
    if (auto* r = car->GetComponent<MeshRenderer>(); r && r->enabled()) CopyRenderer(*r, root, alpha, copies);
    CopyChildren(car->transform(), root, alpha, copies);
    root->transform().SetPositionAndRotation(car->transform().position(), car->transform().rotation());
    return root;
}
