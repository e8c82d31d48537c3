#pragma once
#include "garage/CarModel.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Meshes.h"

class VehicleParts;

// The parts of a car template that open: both doors, the bonnet and the boot. Each is a hinge object
// named "LeftDoor", "RightDoor", "Hood" or "Trunk", placed at its hinge line and carrying the Door that
// swings it, with the visible panel as its child ("LeftDoorPanel", ...). The panels are the car model's own
// (CarModelBuilder) and each hinge sits on its panel's hinge line; the hinge names are what the garage
// buttons, markers and tests rely on.
class CarOpenings {
public:
    static constexpr const char* kLeftDoor = "LeftDoor";
    static constexpr const char* kRightDoor = "RightDoor";
    static constexpr const char* kHood = "Hood";
    static constexpr const char* kTrunk = "Trunk";

    // Adds the four hinged parts under the car root and points a VehicleParts on the root at them.
    static VehicleParts* Build(platform::GameObject* root, const CarModel& model, platform::MaterialPtr paint,
                               platform::MaterialPtr glass);
};
