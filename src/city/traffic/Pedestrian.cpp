/*
 * Walks a pedestrian along the links of a LaneGraph, to one side of their centre line, and can
 * replace it with a physics body. PlaceOnLink puts it on a link and records the two nodes;
 * FixedUpdate heads for the end of that link and asks NextNode for another on arrival.
 * SwapToRagdoll ends the walker's life and hands back the new body.
 */
#include "city/traffic/Pedestrian.h"

#include "city/traffic/LaneGraph.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void Pedestrian::Awake() {
    // A collider already on the object is kept as it is. The default one is a trigger, so it
    // reports contact without pushing anything.
    if (!gameObject()->GetComponent<Collider>()) {
        auto* capsule = gameObject()->AddComponent<CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->radius = 0.35f;
        capsule->height = 1.8f;
        capsule->center = Vec3(0, 0.9f, 0);
    }
}

void Pedestrian::PlaceOnLink(int a, int b, float t) {
    LaneGraph* g = paths.get();
    if (!g || a < 0 || b < 0 || a >= g->nodeCount() || b >= g->nodeCount()) return;
    fromNode = a;
    toNode = b;
    Vec3 dir = g->NodePosition(b) - g->NodePosition(a);
    dir.y = 0;
    // Nodes directly above one another give no direction to face, so the identity rotation stands
    // in.
    transform().SetPositionAndRotation(
        g->LanePoint(a, b, t, sideOffset),
        glm::length(dir) > 1e-4f ? math::LookRotation(glm::normalize(dir)) : Quat(1, 0, 0, 0));
}

void Pedestrian::FixedUpdate() {
    LaneGraph* g = paths.get();
    if (!walking || !g || fromNode < 0 || toNode < 0) return;
    float step = walkSpeed * static_cast<float>(Time::fixedDeltaTime());
    Vec3 pos = transform().position();
    // The end of the lane, side offset included, not the node itself. After a turn the next target
    // lies beside a different link, so the walker crosses from one side line to the other while
    // moving.
    Vec3 target = g->LanePoint(fromNode, toNode, 1.0f, sideOffset);
    Vec3 to = target - pos;
    // Height is ignored while walking: y stays unchanged along the link and takes the target's
    // value on arrival.
    to.y = 0;
    float dist = glm::length(to);
    // The rest of the step is dropped at a node. A distance of zero also ends here, which protects
    // the division below.
    if (dist <= step) {
        int next = g->NextNode(fromNode, toNode, Engine::Get().rng());
        transform().SetPosition(Vec3(target.x, target.y, target.z));
        if (next < 0) {
            // At a dead end without a way back the walker stops for good, unless walking is set
            // again from outside.
            walking = false;
            return;
        }
        fromNode = toNode;
        toNode = next;
        return;
    }
    Vec3 dir = to / dist;
    transform().SetPositionAndRotation(pos + dir * step, math::LookRotation(dir));
}

GameObject* Pedestrian::SwapToRagdoll() {
    Template tmpl = ragdoll ? ragdoll : DefaultRagdoll();
    Vec3 p = transform().position();
    Quat q = transform().rotation();
    GameObject* body = GameObject::Instantiate(tmpl, p, q);
    // The pedestrian is gone after this call, so callers should go on with the returned body only.
    GameObject::Destroy(gameObject());
    return body;
}

Template Pedestrian::DefaultRagdoll() {
    // Returns a recipe, not an object: a new body is built each time the template is instantiated.
    return [] {
        GameObject* g = GameObject::Create("Ragdoll");
        auto* capsule = g->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.7f;
        // The capsule is 1.7 high around 0.9, so its lower end starts 0.05 above the ground rather
        // than in it.
        capsule->center = Vec3(0, 0.9f, 0);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetMass(70);
        rb->angularDrag = 0.5f;
        return g;
    };
}

}  // namespace platform
