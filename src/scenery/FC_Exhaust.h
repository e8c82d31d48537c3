#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleExhaust.h"

// The exhaust flame of a car: lit while the engine runs and the driver either lifts off near the top
// of the rev range (with the car's flame option), boosts, or the garage previews it.
class FC_Exhaust : public platform::Component {
public:
    platform::Ref<platform::GameObject> FlameParent;
    platform::Ref<platform::VehicleController> carController;
    platform::Ref<platform::VehicleExhaust> exhaust;

    // Whether a car in this state shows its flame.
    static bool FlameWanted(const platform::VehicleController& car, const platform::VehicleExhaust* exhaust);

    void Start() override;
    void Update() override;

private:
    bool missingCar_ = false;
};
