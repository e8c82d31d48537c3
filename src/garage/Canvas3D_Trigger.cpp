/*
 * Shows a button when a collider tagged GarageCam enters this trigger and hides it when that
 * collider leaves, in both cases only if the selected car has a matching part.
 */
#include "garage/Canvas3D_Trigger.h"

#include "garage/VehicleParts.h"
#include "garage/VehicleSelection.h"
#include "platform/physics/Collider.h"

using namespace platform;

bool Canvas3D_Trigger::ShownCarHasPart() const {
    if (!vehicleSelection) return false;
    const int i = vehicleSelection->carindex;
    if (i < 0 || i >= static_cast<int>(vehicleSelection->Vehicles.size())) return false;
    GameObject* car = vehicleSelection->Vehicles[static_cast<size_t>(i)].get();
    auto* p = car ? car->GetComponent<VehicleParts>() : nullptr;
    if (!p) return false;
    // One match is enough: with hood and trunk both ticked, a car that has just a trunk still gets
    // the button.
    return (leftdoor && p->leftDoor) || (rightdoor && p->rightDoor) || (hood && p->hood) ||
           (trunk && p->trunk);
}

void Canvas3D_Trigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("GarageCam") && button && ShownCarHasPart()) button->SetActive(true);
}

void Canvas3D_Trigger::OnTriggerExit(Collider& other) {
    if (other.CompareTag("GarageCam") && button && ShownCarHasPart()) button->SetActive(false);
}
