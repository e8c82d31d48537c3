#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

class VehicleSelection;

// The garage's door, bonnet and boot buttons for the car on show.
class DoorsHandler : public platform::Component {
public:
    platform::Ref<VehicleSelection> vehicleSelection;

    void LeftDoorBtn();
    void RightDoorBtn();
    void TrunkBtn();
    void HoodBtn();

private:
    void Toggle(int part);
};
