/*
 * Stateless helpers for breakable props: they decide whether a hit counts, pick the collider to
 * switch off and place the broken copy.
 */
#include "props/BreakableParts.h"

using namespace platform;

namespace breakable_parts {

// The caller's order decides, not the object's: with {Capsule, Box}, a box is returned only when
// there is no capsule.
Collider* FirstCollider(GameObject* go, std::initializer_list<Shape> order) {
    for (Shape s : order) {
        Collider* c = nullptr;
        switch (s) {
            case Shape::Mesh:
                c = go->GetComponent<MeshCollider>();
                break;
            case Shape::Box:
                c = go->GetComponent<BoxCollider>();
                break;
            case Shape::Sphere:
                c = go->GetComponent<SphereCollider>();
                break;
            case Shape::Capsule:
                c = go->GetComponent<CapsuleCollider>();
                break;
        }
        if (c) return c;
    }
    return nullptr;
}

bool HitByPlayer(const Collision& collision) {
    GameObject* other = collision.gameObject();
    return other && other->CompareTag("Player");
}

// An unset template spawns nothing; fallback is used only when pos is null.
void SpawnBroken(const Template& broken, GameObject* pos, Transform& fallback) {
    if (!broken) return;
    Transform& at = pos ? pos->transform() : fallback;
    GameObject::Instantiate(broken, at.position(), at.rotation());
}

}  // namespace breakable_parts
