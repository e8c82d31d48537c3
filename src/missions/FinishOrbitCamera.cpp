/*
 * Places the camera behind the car each time it is enabled and hands the car to the orbit, then
 * each frame keeps its own view on exactly when no replay plays.
 */
#include "missions/FinishOrbitCamera.h"

#include "garage/DragMouseOrbitAutomated.h"
#include "missions/ghost/RunReplay.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"

using namespace platform;

void FinishOrbitCamera::OnEnable() {
    auto* orbit = gameObject()->GetComponent<DragMouseOrbitAutomated>();
    GameObject* car = GameObject::FindWithTag("Player");
    if (!orbit || !car) return;
    orbit->target = car;
    // The orbit takes its first yaw and pitch from where the camera looks, so it starts behind the car.
    const Vec3 at = car->transform().position();
    Vec3 ahead = car->transform().forward();
    ahead.y = 0;
    // A car pointing straight up or down has no flat heading to normalize, so +Z stands in.
    ahead = glm::length(ahead) < 1e-3f ? Vec3(0, 0, 1) : glm::normalize(ahead);
    // For a car at the origin facing +Z this gives (0, 2.5, -7).
    transform().SetPosition(at - ahead * back + Vec3(0, up, 0));
    transform().LookAt(at);
}

void FinishOrbitCamera::Update() {
    const bool replaying = RunReplay::instance && RunReplay::instance->playing();
    if (auto* view = gameObject()->GetComponent<Camera>(); view && view->enabled() == replaying)
        view->SetEnabled(!replaying);
}
