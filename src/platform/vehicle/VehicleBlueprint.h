#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {

class VehicleController;

// The physical layout of a standard four-wheeled car. Build() makes the object tree a car template
// needs: the root (Rigidbody, VehicleController), a "Body" child with the box collider, and wheel
// objects "Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR", each with a VehicleWheel and an empty visual
// model child "Model" (the game's wheel pass puts the real wheel under it). The root's origin is on the
// ground between the wheels when the car stands on them.
struct VehicleBlueprint {
    std::string name = "Car";
    std::string tag = "Player";
    float mass = 1350.0f;
    Vec3 bodySize{1.8f, 0.65f, 4.2f};
    float bodyClearance = 0.38f;  // from the ground to the bottom of the body
    float trackWidth = 1.6f;      // between left and right wheel centres
    float wheelBase = 2.6f;       // between front and rear axles
    float wheelRadius = 0.34f;
    float suspensionDistance = 0.2f;
    float suspensionSpring = 35000.0f;
    float suspensionDamper = 3500.0f;

    // Builds the car at the origin, under parent if given.
    GameObject* Build(GameObject* parent = nullptr) const;
};

}  // namespace platform
