#include "missions/VehicleTuning.h"

#include "garage/VehicleData.h"
#include "missions/VehicleSpawner.h"
#include "platform/Log.h"

using namespace platform;

namespace {
// The one assist the car's record names (its "Breakes" stage) switched on.
void ApplyAssist(VehicleController& c, const VehicleData* data) {
    if (!data) return;
    switch (static_cast<int>(data->Breakes)) {
        case 0:
            c.ABS = true;
            break;
        case 1:
            c.TCS = true;
            break;
        case 2:
            c.ESP = true;
            break;
        default:
            break;
    }
}

// The record the spawned car loaded (the car keeps it alive while it exists).
const VehicleData* CurrentRecord(VehicleController& controller) {
    if (VehicleDataPtr record = VehicleSpawner::RecordOf(controller.gameObject())) return record.get();
    Log::Error("No current vehicle record: the top speed and assist keep the controller's values.");
    return nullptr;
}
}  // namespace

void VehicleTuning::ApplyParkingSettings(VehicleController& controller) {
    ApplyParkingSettings(controller, CurrentRecord(controller));
}

void VehicleTuning::ApplyParkingSettings(VehicleController& c, const VehicleData* data) {
    // Gentle and slow: every car parks alike, whatever its own top speed.
    c.useDamage = false;
    c.SetDriveLayout(0);  // front-wheel drive
    c.maxEngineTorque = 250;
    c.maxEngineTorqueAtRPM = 4500;
    c.brakeTorque = 4000;
    c.maxSpeed = 40;
    c.downForce = 100;
    c.minEngineRPM = 1000;
    c.maxEngineRPM = 7000;
    c.ABS = true;
    c.TCS = false;
    c.ESP = false;
    c.steeringWheelTurnMultiplier = 2;
    ApplyAssist(c, data);
}

void VehicleTuning::ApplyDrivingSettings(VehicleController& c, const VehicleData* data) {
    c.useDamage = false;
    c.SetDriveLayout(2);  // all-wheel drive
    c.maxEngineTorque = 1000;
    c.maxEngineTorqueAtRPM = 4500;
    c.brakeTorque = 4000;
    if (data) c.maxSpeed = static_cast<float>(data->TopSpeed);
    c.downForce = 100;
    c.minEngineRPM = 2000;
    c.maxEngineRPM = 7000;
    c.ABS = false;
    c.TCS = false;
    c.ESP = false;
    c.steeringWheelTurnMultiplier = 2;
    ApplyAssist(c, data);
}

void VehicleTuning::ApplyDrivingSettings(VehicleController& controller) {
    ApplyDrivingSettings(controller, CurrentRecord(controller));
}
