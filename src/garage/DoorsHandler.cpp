/*
 * Routes the four part buttons to the Door on the matching model of the car now selected. Every
 * lookup on the way may come up empty, and the press then does nothing.
 */
#include "garage/DoorsHandler.h"

#include "garage/Door.h"
#include "garage/VehicleParts.h"
#include "garage/VehicleSelection.h"

using namespace platform;

// part indexes the models array below: 0 left door, 1 right door, 2 trunk, 3 hood. It is not
// range-checked, so callers must pass one of these.
void DoorsHandler::Toggle(int part) {
    if (!vehicleSelection) return;
    const int i = vehicleSelection->carindex;
    if (i < 0 || i >= static_cast<int>(vehicleSelection->Vehicles.size())) return;
    GameObject* car = vehicleSelection->Vehicles[static_cast<size_t>(i)].get();
    auto* parts = car ? car->GetComponent<VehicleParts>() : nullptr;
    if (!parts) return;
    const Ref<GameObject>* models[] = {&parts->leftDoorModel, &parts->rightDoorModel, &parts->trunkModel,
                                       &parts->hoodModel};
    // A car without the part has no model: the button does nothing.
    if (GameObject* model = models[part]->get())
        if (auto* door = model->GetComponent<Door>()) door->OpenDoor();
}

void DoorsHandler::LeftDoorBtn() {
    Toggle(0);
}
void DoorsHandler::RightDoorBtn() {
    Toggle(1);
}
void DoorsHandler::TrunkBtn() {
    Toggle(2);
}
void DoorsHandler::HoodBtn() {
    Toggle(3);
}
