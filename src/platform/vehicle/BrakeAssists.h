#pragma once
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
    float WheelBrake(const VehicleController& car, bool front, bool right, float brake,
                     float handbrake) const;
    // Rolling resistance acts as a small brake on every grounded wheel.
    static float RollingResistance(float load, float radius);
    static bool IsBraking(float brakeTorque, float load, float radius);
    // ABS lets a braked wheel off just below the grip limit.
    void Abs(const VehicleController& car, const TyreContact& c, float driveTorque, float& brakeTorque,
             float brakeSign, bool braking);
    // Traction control cuts the drive of a wheel about to spin.
    void Tcs(const VehicleController& car, const TyreContact& c, float& driveTorque, float brakeTorque,
             float brakeSign);

    void ClearWheelFlags() { absActive_ = tcsActive_ = false; }
    bool absActive() const { return absActive_; }
    bool tcsActive() const { return tcsActive_; }
    bool espActive() const { return espActive_; }

private:
    float espBrake_[2][2] = {{0, 0}, {0, 0}};  // [front?][right?]
    bool absActive_ = false, tcsActive_ = false, espActive_ = false;
};

}  // namespace platform
