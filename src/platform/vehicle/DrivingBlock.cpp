/*
 * Copies one car model's values onto the body, the wheels and the controller, each part
 * independently, so an object without a controller still gets its mass and suspension. Driveline
 * takes its gears once, so the block has to be applied before the car's first step for its ratios
 * to count.
 */
#include "platform/vehicle/DrivingBlock.h"

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {

void DrivingBlock::ApplyTo(GameObject* car) const {
    if (!car) return;
    if (auto* rb = car->GetComponent<Rigidbody>()) {
        rb->SetMass(mass);
        rb->SetCenterOfMass(centreOfMass);
    }
    for (VehicleWheel* w : car->GetComponentsInChildren<VehicleWheel>(true)) {
        w->suspensionSpring = suspensionSpring;
        w->suspensionDamper = suspensionDamper;
        w->suspensionDistance = suspensionTravel;
    }
    auto* vc = car->GetComponent<VehicleController>();
    if (!vc) return;
    vc->maxEngineTorque = maxEngineTorque;
    vc->torqueCurve = torqueCurve;
    vc->gearRatios = gearRatios;
    vc->reverseRatio = reverseRatio;
    vc->finalDrive = finalDrive;
    vc->driveLayout = driveLayout;
    vc->biasedFrontShare = biasedFrontShare;
    vc->brakeTorque = brakeTorque;
    vc->tyre = tyre;
    vc->antiRoll = antiRoll;
    vc->downForce = downForce;
    vc->maxSteerAngle = steeringLock;
}

}  // namespace platform
