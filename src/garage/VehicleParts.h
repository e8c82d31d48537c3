#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

class CanvasGarage_3D;

// On each car: the door, bonnet and boot markers of the garage and the parts they point at.
class VehicleParts : public platform::Component {
public:
    platform::Ref<CanvasGarage_3D> leftDoorButton, rightDoorButton, hoodButton, trunkButton;
    platform::Ref<platform::GameObject> leftDoor, rightDoor, hood, trunk;  // absent: no such part
    platform::Ref<platform::GameObject> leftDoorModel, rightDoorModel, hoodModel, trunkModel;

    void OnEnable() override;
};
