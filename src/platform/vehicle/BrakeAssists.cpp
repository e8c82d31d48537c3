/*
 * Works out stability braking for the whole car, then limits the torques of single wheels.
 * Stability refills espBrake_, which WheelBrake adds to the pedal and handbrake torque, so it has
 * to run before the wheel brakes are summed. AbsTrim and Tcs cut the torque passed by reference to
 * what leaves the tyre at kAidMargin of its grip after one substep.
 */
#include "platform/vehicle/BrakeAssists.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kAidMargin = 0.92f;  // the aids hold the tyre just under its grip limit
float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}
}  // namespace

bool BrakeAssists::Stability(const VehicleController& car, float vLongCar, float steerDeg, float yaw,
                             float wheelBase) {
    espActive_ = false;
    espBrake_[0][0] = espBrake_[0][1] = espBrake_[1][0] = espBrake_[1][1] = 0;
    if (!(car.ESP && std::fabs(vLongCar) > 5.0f)) return false;
    float desired = vLongCar * std::tan(steerDeg * math::kDeg2Rad) / wheelBase;
    // Turning at yaw rate w takes a sideways acceleration of v * w, so grip caps the yaw: with
    // staticGrip 1 at 20 m/s, about 0.49 rad/s.
    float cap = car.tyre.staticGrip * kGravity / std::max(1.0f, std::fabs(vLongCar));
    desired = std::clamp(desired, -cap, cap);
    float err = yaw - desired;
    if (!(std::fabs(err) > 0.08f)) return false;
    espActive_ = true;
    bool oversteer = std::fabs(yaw) > std::fabs(desired);
    // Braking a wheel at lateral position x yaws the car by sign(x); pick the side against the error.
    int side = err > 0 ? 0 : 1;  // 0 = left (x < 0) wheel gives negative yaw
    // Oversteer brakes a front wheel, understeer a rear one. An error of 0.28 rad/s gives 4000 *
    // 0.2 + 400 = 1200, unless brakeTorque is lower.
    espBrake_[oversteer ? 1 : 0][side] =
        std::min(car.brakeTorque, 4000.0f * (std::fabs(err) - 0.08f) + 400.0f);
    return true;
}

void BrakeAssists::AbsTrim(const TyreContact& c, float Td, float& Tb, float sb) {
    const float dt = c.dt, radius = c.radius, I = c.inertia;
    float target = -kAidMargin * c.muStatic * Sign(c.vLong);
    // Solves (omega + dt * (Td - sb * Tb) / I) * radius - vLong = target * forcePerSlip for Tb.
    float tbMax = (c.omega * radius - c.vLong + dt * radius * Td / I - target * c.forcePerSlip) * I /
                  (dt * radius * (sb == 0 ? 1 : sb));
    if (tbMax < Tb) {
        Tb = std::max(0.0f, tbMax);
        absActive_ = true;
    }
}

void BrakeAssists::Tcs(const VehicleController& car, const TyreContact& c, float& Td, float Tb, float sb) {
    if (!car.TCS || Td == 0) return;
    const float dt = c.dt, radius = c.radius, I = c.inertia;
    float target = kAidMargin * c.muStatic * Sign(Td);
    float Fa = TyreModel::RollingForce(c, Td, Tb, sb);
    if (!(std::fabs(Fa) > std::fabs(target) && Sign(Fa) == Sign(Td))) return;
    float tdMax = (target * c.forcePerSlip - (c.omega * radius - c.vLong) + dt * radius * Tb * sb / I) * I /
                  (dt * radius);
    // The clamp can cut the drive to zero but never reverse or raise it.
    float trimmed = Td > 0 ? std::clamp(tdMax, 0.0f, Td) : std::clamp(tdMax, Td, 0.0f);
    if (trimmed != Td) tcsActive_ = true;
    Td = trimmed;
}

}  // namespace platform
