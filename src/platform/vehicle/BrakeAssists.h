#pragma once
#include <cmath>

#include "platform/vehicle/TyreModel.h"

namespace platform {

class VehicleController;

// Brakes and the three driver aids. The brake torque of each wheel comes from the pedal, the handbrake
// and stability control; ABS and traction control then trim the wheel's torques to what its tyre holds.
class BrakeAssists {
public:
    // Stability control: brakes single wheels against a yaw error. True when it acts (and then the
    // engine's torque is halved by the caller).
    bool Stability(const VehicleController& car, float vLongCar, float steerDeg, float yaw, float wheelBase);
    // Pedal, handbrake (rear axle) and stability brake on one wheel, N·m.
    // The car's brake torques come in as numbers: this runs for every wheel every substep.
    float WheelBrake(float brakeTorque, float handbrakeTorque, bool front, bool right, float brake,
                     float handbrake) const {
        float Tb = brake * brakeTorque;
        if (!front) Tb += handbrake * handbrakeTorque;
        Tb += espBrake_[front ? 1 : 0][right ? 1 : 0];
        return Tb;
    }
    // Rolling resistance acts as a small brake on every grounded wheel.
    static float RollingResistance(float load, float radius) { return kRollingResistance * load * radius; }
    static bool IsBraking(float brakeTorque, float load, float radius) {
        return brakeTorque > kRollingResistance * load * radius + 1.0f;
    }
    // ABS lets a braked wheel off just below the grip limit (`enabled`: the car has it). Inline up to the
    // trim: most wheels of most substeps are not braked hard.
    void Abs(bool enabled, const TyreContact& c, float driveTorque, float& brakeTorque, float brakeSign,
             bool braking) {
        if (enabled && braking && std::fabs(c.vLong) > 1.5f) AbsTrim(c, driveTorque, brakeTorque, brakeSign);
    }
    // Traction control cuts the drive of a wheel about to spin.
    void Tcs(const VehicleController& car, const TyreContact& c, float& driveTorque, float brakeTorque,
             float brakeSign);

    void ClearWheelFlags() { absActive_ = tcsActive_ = false; }
    bool absActive() const { return absActive_; }
    bool tcsActive() const { return tcsActive_; }
    bool espActive() const { return espActive_; }

private:
    void AbsTrim(const TyreContact& c, float driveTorque, float& brakeTorque, float brakeSign);
    static constexpr float kRollingResistance = 0.012f;
    float espBrake_[2][2] = {{0, 0}, {0, 0}};  // [front?][right?]
    bool absActive_ = false, tcsActive_ = false, espActive_ = false;
};

}  // namespace platform
