/*
 * Copies a record's top speed and brake assist onto a vehicle controller.
 */
#include "garage/VehicleTuning.h"

#include "garage/VehicleData.h"
#include "platform/vehicle/VehicleController.h"

void VehicleTuning::Apply(platform::VehicleController& controller, const VehicleData& record) {
    controller.maxSpeed = static_cast<float>(record.TopSpeed);
    // Breakes holds one value, so setting one aid clears the others.
    controller.ABS = record.Breakes == Breaking::ABS;
    controller.TCS = record.Breakes == Breaking::TCS;
    controller.ESP = record.Breakes == Breaking::ESP;
}
