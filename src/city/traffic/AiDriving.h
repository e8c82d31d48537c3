#pragma once
#include "platform/Math.h"
#include "platform/vehicle/VehicleInput.h"

namespace platform {

class VehicleController;

// Shared by the AI drivers: the input record that steers the car towards a point at a wanted speed.
VehicleInput DriveToward(const VehicleController& car, const Vec3& target, float wantedKmh);
// Free distance ahead of the car's front, up to range (range when nothing is in the way).
float ClearAhead(const VehicleController& car, float range);

}  // namespace platform
