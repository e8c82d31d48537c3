#pragma once

class VehicleData;
namespace platform {
class VehicleController;
}

// What a car's record tells its vehicle controller in the driving scenes: the top speed, raised by the
// speed stages, is the controller's maximum speed, and the brake assist switches on its matching aid.
struct VehicleTuning {
    static void Apply(platform::VehicleController& controller, const VehicleData& record);
};
