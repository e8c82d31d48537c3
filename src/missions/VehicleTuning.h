#pragma once
#include "platform/vehicle/VehicleController.h"

class VehicleData;

// The driving set-up the stunt scene (and the city) writes into the player's car.
class VehicleTuning {
public:
    // Fixed values, the top speed of the current car's record and the one assist it names.
    static void ApplyDrivingSettings(platform::VehicleController& controller);
    static void ApplyDrivingSettings(platform::VehicleController& controller, const VehicleData* data);
};
