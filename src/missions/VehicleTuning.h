#pragma once
#include "platform/vehicle/VehicleController.h"

class VehicleData;

// The driving set-ups the gameplay scenes write into the player's car.
class VehicleTuning {
public:
    // Fixed values, the top speed of the spawned car's record and the one assist it names.
    static void ApplyDrivingSettings(platform::VehicleController& controller);
    static void ApplyDrivingSettings(platform::VehicleController& controller, const VehicleData* data);
    // The parking set-up: front-wheel drive, a fixed 40 km/h top speed, ABS always on, plus the assist.
    static void ApplyParkingSettings(platform::VehicleController& controller);
    static void ApplyParkingSettings(platform::VehicleController& controller, const VehicleData* data);
};
