/*
 * Compares each group's renderers with the camera a few times a second, by real time, so passes
 * continue while game time is frozen.
 */
#include "city/DistanceCuller.h"

#include "platform/Engine.h"

using namespace platform;

void DistanceCuller::LateUpdate() {
    if (Time::realtimeSinceStartup() < nextPass_) return;
    nextPass_ = Time::realtimeSinceStartup() + interval;
    Pass();
}

void DistanceCuller::Pass() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 eye = cam->transform().position();
    std::set<const MeshRenderer*> still;
    for (const Group& g : groups) {
        GameObject* root = g.root.get();
        if (!root) continue;
        const float limit = g.distance * g.distance;
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
            Vec3 d = r->transform().position() - eye;
            bool far = glm::dot(d, d) > limit;
            bool mine = culled_.count(r) > 0;
            // A far renderer stays listed if it was culled before, and joins if it is still
            // enabled. One already off for another reason is never listed, so coming near does not
            // switch it on.
            if (far && (mine || r->enabled())) {
                r->SetEnabled(false);
                still.insert(r);
            } else if (!far && mine) {
                r->SetEnabled(true);
            }
        }
    }
    // Renderers destroyed since the last pass drop out here, before their address can be reused.
    culled_ = std::move(still);
}
