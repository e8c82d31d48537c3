/*
 * Swaps the view from the rig's current camera to the camera on the rig's first child, and
 * remembers both on entry so that the exit volume can swap them back.
 */
#include "missions/SlopeCamera.h"

#include "platform/Engine.h"
#include "platform/vehicle/VehicleCamera.h"

using namespace platform;

void SlopeCamera::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("SlopeEnter")) return;
    VehicleCamera* rig = Engine::Get().FindObjectOfType<VehicleCamera>();
    if (!rig) return;
    previousCamera = rig->viewCamera();
    Transform& rt = rig->transform();
    newCamera = rt.childCount() > 0 ? rt.GetChild(0)->gameObject()->GetComponent<Camera>() : nullptr;
    if (newCamera) newCamera->SetEnabled(true);
    // If both are the same camera, switching it off here would undo the line above.
    if (previousCamera && previousCamera != newCamera) previousCamera->SetEnabled(false);
    slope = true;
}

void SlopeCamera::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("SlopeExit") || !slope) return;
    if (previousCamera) previousCamera->SetEnabled(true);
    if (newCamera && newCamera != previousCamera) newCamera->SetEnabled(false);
}
