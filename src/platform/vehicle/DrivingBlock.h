#pragma once
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/vehicle/Driveline.h"
#include "platform/vehicle/TyreModel.h"

namespace platform {

// How one car model drives: the values a car's template starts with. Scenes may tune the controller
// further once the car is placed (their settings win where they name one).
struct DrivingBlock {
    float mass = 1350;                     // kg
    Vec3 centreOfMass{0, 0.39f, 0};        // car frame: origin on the ground between the wheels
    float maxEngineTorque = 400;           // N·m at the crank
    std::vector<TorquePoint> torqueCurve;  // share of the maximum by rpm
    std::vector<float> gearRatios;         // forward gears, first to top
    float reverseRatio = 3.2f;
    float finalDrive = 3.5f;
    DriveLayout driveLayout = DriveLayout::RearWheelDrive;
    float biasedFrontShare = 0.35f;
    float brakeTorque = 3000;  // N·m per wheel
    TyreSpec tyre;
    float suspensionSpring = 35000;  // N/m per wheel
    float suspensionDamper = 3500;   // N·s/m
    float suspensionTravel = 0.2f;   // m
    float antiRoll = 8000;           // N per metre of difference across an axle
    float downForce = 25;            // N per m/s
    float steeringLock = 35;         // degrees at standstill

    // Writes the block into a car built by VehicleBlueprint (body, wheels and controller).
    void ApplyTo(GameObject* car) const;
};

}  // namespace platform
