/*
 * Turns the pedals into a signed torque at each wheel. SelectDirection picks the direction and
 * swaps the pedals for reverse, and EnsureGears must have filled the ratios before Drive looks one
 * up. Drive derives the revs from the driven wheels and leaves the total torque, axle split and
 * speed cap for WheelTorque and omegaCap to read; CutTorque scales that total, so it belongs after
 * Drive. UpdateGearbox changes gear_ and starts shiftTimer_, which holds engine torque at zero
 * during a shift.
 */
#include "platform/vehicle/Driveline.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {

namespace {
constexpr int kForwardGears = 6;
constexpr float kReverseSpeed = 30.0f;  // km/h
constexpr float kRpmPerRadS = 60.0f / (2 * math::kPi);
}  // namespace

void Driveline::SelectDirection(const VehicleInput& in, float speedKmh, bool engineRunning, float& drive,
                                float& brake) {
    drive = in.throttle;
    brake = in.brake;
    if (gear_ == 0) {
        // Throttle at -20 km/h leaves the car in reverse, where the swap below makes it the brake.
        // Once the speed is above -3 km/h the same pedal selects first gear and drives.
        if (in.throttle > 0.05f && speedKmh > -3.0f) gear_ = 1;
    } else if (in.brake > 0.05f && in.throttle < 0.05f && speedKmh < 3.0f && engineRunning) {
        gear_ = 0;
    }
    if (gear_ == 0) {
        drive = in.brake;
        brake = in.throttle;
    }
}

void Driveline::EnsureGears(const VehicleController& car, float wheelRadius) {
    // gearsBuiltFor_ starts at -1 and both ways of filling the table make it non-negative, so
    // later changes to the car's ratios or limits do not rebuild the gears.
    if (gearsBuiltFor_ >= 0 && !gearRatios_.empty()) return;
    if (car.gearRatios.empty()) {
        BuildGears(car, wheelRadius);
        return;
    }
    gearRatios_ = car.gearRatios;
    reverseRatio_ = car.reverseRatio;
    finalDrive_ = car.finalDrive;
    gearsBuiltFor_ = 0;
}

void Driveline::BuildGears(const VehicleController& car, float radius) {
    float top = std::max(10.0f, car.maxSpeed) / 3.6f / radius;  // wheel rad/s at top speed
    float engineTop = 0.9f * std::max(car.maxEngineRPM, 1000.0f) * 2 * math::kPi / 60.0f;
    float topRatio = engineTop / top;
    // With 180 km/h, 7000 rpm and a 0.35 m wheel, topRatio is about 4.62 and firstRatio 14.8. The
    // loop spaces the gears geometrically, each about 0.79 of the one before.
    float firstRatio = topRatio * 3.2f;
    gearRatios_.assign(kForwardGears, 0);
    for (int i = 0; i < kForwardGears; ++i) {
        float t = float(i) / float(kForwardGears - 1);
        gearRatios_[i] = firstRatio * std::pow(topRatio / firstRatio, t);
    }
    reverseRatio_ = firstRatio;
    // The built ratios already span engine to wheel, so the final drive must be 1 here.
    finalDrive_ = 1.0f;
    gearsBuiltFor_ = car.maxSpeed * 100000.0f + car.maxEngineRPM + radius;
}

float Driveline::EngineTorqueAt(const VehicleController& car, float rpm) const {
    if (rpm >= car.maxEngineRPM) return 0;
    if (!car.torqueCurve.empty()) return car.maxEngineTorque * CurveShare(car.torqueCurve, rpm);
    // Keeping the peak 1 rpm inside both limits keeps the divisors below above zero. The share
    // climbs from 0.55 at minEngineRPM to 1 at the peak, then falls towards 0.65 at the limit.
    float peak = std::clamp(car.maxEngineTorqueAtRPM, car.minEngineRPM + 1, car.maxEngineRPM - 1);
    float t;
    if (rpm <= peak)
        t = 0.55f + 0.45f * std::clamp((rpm - car.minEngineRPM) / (peak - car.minEngineRPM), 0.0f, 1.0f);
    else
        t = 1.0f - 0.35f * std::clamp((rpm - peak) / (car.maxEngineRPM - peak), 0.0f, 1.0f);
    return car.maxEngineTorque * t;
}

float Driveline::CurveShare(const std::vector<TorquePoint>& curve, float rpm) {
    if (rpm <= curve.front().rpm) return curve.front().share;
    for (size_t i = 1; i < curve.size(); ++i) {
        const TorquePoint &a = curve[i - 1], &b = curve[i];
        // Points must be in rising rpm order. Between 2000 rpm at 0.6 and 4000 rpm at 1.0, 3000
        // rpm gives 0.8.
        if (rpm <= b.rpm)
            return a.share + (b.share - a.share) * (rpm - a.rpm) / std::max(1.0f, b.rpm - a.rpm);
    }
    return curve.back().share;
}

void Driveline::Drive(const VehicleController& car, const std::vector<VehicleWheel*>& wheels,
                      const std::vector<unsigned char>& front, float dt, float drive, float boost,
                      float speedKmh, float vLongCar) {
    const DriveLayout layout = car.driveLayout;
    frontShare_ = layout == DriveLayout::FrontWheelDrive  ? 1.0f
                  : layout == DriveLayout::RearWheelDrive ? 0.0f
                  : layout == DriveLayout::AllWheelDrive  ? 0.5f
                                                          : std::clamp(car.biasedFrontShare, 0.0f, 1.0f);
    // The differential: the driven wheels' mean surface speed sets the revs.
    nFront_ = nRear_ = 0;
    float drivenOmega = 0, drivenCount = 0;
    for (size_t i = 0; i < wheels.size(); ++i) {
        const VehicleWheel* w = wheels[i];
        const bool f = front[i] != 0;
        (f ? nFront_ : nRear_)++;
        // Averages surface speed rather than angular speed, so wheels of different radius count
        // alike.
        if (AxleShare(f) > 0) drivenOmega += w->angularVelocity() * w->radius, drivenCount += 1;
    }
    float drivenSpeed = drivenCount > 0 ? drivenOmega / drivenCount : vLongCar;  // m/s at the tyre
    float wheelRadius = wheels.front()->radius;
    // Gearbox and final drive together: wheel turns to engine turns.
    float ratio =
        (gear_ == 0 ? reverseRatio_ : gearRatios_[std::clamp(gear_, 1, gearCount()) - 1]) * finalDrive_;
    float wheelRpm = std::fabs(drivenSpeed) / wheelRadius * ratio * kRpmPerRadS;
    // The clutch slips at pull-away, so the engine revs with the throttle.
    float launchRpm = car.minEngineRPM + drive * (car.maxEngineTorqueAtRPM - car.minEngineRPM) * 0.8f;
    // Only reverse and first gear get the launch revs. With limits of 1000 and a torque peak at
    // 4000 rpm, full throttle holds at least 3400.
    float rpm = std::max(wheelRpm, (gear_ <= 1) ? launchRpm : car.minEngineRPM);
    float targetRpm = car.engineRunning() ? std::min(rpm, car.maxEngineRPM) : 0.0f;
    // Only the reported revs are smoothed; the torque below uses rpm directly. Capping the step at
    // 1 stops a long dt from overshooting the target.
    engineRPM_ += (targetRpm - engineRPM_) * std::min(1.0f, dt * 12.0f);

    float engineTorque = 0;
    const float limit = gear_ == 0 ? kReverseSpeed : car.maxSpeed;
    omegaCap_ = std::min(car.maxEngineRPM / (ratio * kRpmPerRadS), limit / 3.6f / wheelRadius);
    if (car.engineRunning() && shiftTimer_ <= 0) {
        // EngineTorqueAt returns 0 at maxEngineRPM, so staying 1 rpm below keeps the engine
        // pulling there.
        engineTorque = EngineTorqueAt(car, std::min(rpm, car.maxEngineRPM - 1)) * drive;
        engineTorque *= 1.0f + boost * (car.boostTorqueMultiplier - 1.0f);
        // The limiter: full power until 1.5 % below the top speed, none at it.
        float band = std::max(0.5f, 0.015f * limit);
        // For a limit of 200 km/h the band is 3, so 198.5 km/h gives half torque. The check below
        // skips the limiter when the car rolls against its gear, so the engine can still slow it.
        float over = std::fabs(speedKmh) - (limit - band);
        if ((gear_ == 0) == (speedKmh < 0) || std::fabs(speedKmh) < 1)
            engineTorque *= math::Clamp01(1.0f - over / band);
    }
    wheelTorqueTotal_ = engineTorque * ratio * (gear_ == 0 ? -1.0f : 1.0f);
}

void Driveline::UpdateGearbox(const VehicleController& car, float dt, float wheelSpeed) {
    if (gear_ == 0 || gearRatios_.empty()) return;
    if (shiftTimer_ > 0) {
        shiftTimer_ -= dt;
        return;
    }
    float rpm = std::fabs(wheelSpeed) * (gearRatios_[gear_ - 1] * finalDrive_) * kRpmPerRadS;
    if (gear_ < gearCount() && rpm > 0.92f * car.maxEngineRPM) {
        ++gear_;
        shiftTimer_ = 0.15f;
    } else if (gear_ > 1) {
        // A downshift must also land below 0.8 of the rev limit, clear of the upshift point at
        // 0.92, or the box would hunt between two gears.
        float lower = std::fabs(wheelSpeed) * (gearRatios_[gear_ - 2] * finalDrive_) * kRpmPerRadS;
        if (rpm < 0.5f * car.maxEngineRPM && lower < 0.8f * car.maxEngineRPM) {
            --gear_;
            shiftTimer_ = 0.1f;
        }
    }
}

}  // namespace platform
