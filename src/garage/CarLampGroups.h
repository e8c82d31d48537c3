#pragma once
#include "platform/GameObject.h"
#include "platform/Meshes.h"

// The switchable lamp groups of a car template and the boost's lift point: "FrontLights" (on with the
// headlights), "Front_Flares" (the glow shown in the garage), "Rare_Flares" (tail-lamp glow) and
// "InnerLight" (cabin lamp), wired to the car's Vehicle_Elements, and "JumpAnchor" for its
// PlayerVehicleSttings. The lamps themselves glow through the car's CarLamps.
class CarLampGroups {
public:
    static void Build(platform::GameObject* root, const platform::meshes::CarBodyShape& body);
};
