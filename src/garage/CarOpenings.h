#pragma once
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Meshes.h"

class VehicleParts;

// The parts of a car template that open: both doors, the bonnet and the boot. Each is a hinge object
// named "LeftDoor", "RightDoor", "Hood" or "Trunk", placed at its hinge line and carrying the Door that
// swings it, with the visible panel as its child ("LeftDoorPanel", ...). Car models replace the panels'
// geometry; the hinge names and pivots are what the garage buttons, markers and tests rely on.
class CarOpenings {
public:
    static constexpr const char* kLeftDoor = "LeftDoor";
    static constexpr const char* kRightDoor = "RightDoor";
    static constexpr const char* kHood = "Hood";
    static constexpr const char* kTrunk = "Trunk";

    // Adds the four hinged parts under the car root and points a VehicleParts on the root at them.
    static VehicleParts* Build(platform::GameObject* root, const platform::meshes::CarBodyShape& body,
                               platform::MaterialPtr paint);
};
