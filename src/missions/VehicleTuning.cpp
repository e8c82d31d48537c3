#include "missions/VehicleTuning.h"

#include "garage/VehicleData.h"
#include "garage/VehicleDataManager.h"
#include "platform/Log.h"

using namespace platform;

void VehicleTuning::ApplyDrivingSettings(VehicleController& controller) {
    const VehicleData* data = nullptr;
    if (VehicleDataManager::instance && VehicleDataManager::instance->data)
        data = VehicleDataManager::instance->data.get();
    else
        Log::Error("No current vehicle record: the top speed and assist keep the controller's values.");
    ApplyDrivingSettings(controller, data);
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
