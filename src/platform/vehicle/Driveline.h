#pragma once
#include <vector>

namespace platform {

class VehicleController;
class VehicleWheel;
struct VehicleInput;

// Which wheels the engine drives; the values are the positions in the layout list.
enum class DriveLayout { FrontWheelDrive = 0, RearWheelDrive = 1, AllWheelDrive = 2, Biased = 3 };

// One point of an engine's torque curve: the share of its maximum torque at an rpm.
struct TorquePoint {
    float rpm = 0;
    float share = 1;
};

// Engine, gearbox and differential of one car: turns the pedals into a torque at each driven wheel.
// The settings are the controller's public fields, read at every substep, so the game may change them
// at any time.
class Driveline {
public:
    // Reverse: brake held at a standstill backs up, throttle at a standstill goes forward again. Gives the
    // pedal that drives and the one that brakes in the chosen direction.
    void SelectDirection(const VehicleInput& in, float speedKmh, bool engineRunning, float& drive,
                         float& brake);
    // Revs, engine torque and the differential for one substep, over the car's wheels.
    // `front`: which of the wheels are on the front axle, in their order.
    void Drive(const VehicleController& car, const std::vector<VehicleWheel*>& wheels,
               const std::vector<unsigned char>& front, float dt, float drive, float boost, float speedKmh,
               float vLongCar);
    // Drive torque at one wheel this substep.
    float WheelTorque(bool frontAxle) const {
        int axleCount = frontAxle ? nFront_ : nRear_;
        return axleCount > 0 ? wheelTorqueTotal_ * AxleShare(frontAxle) / float(axleCount) : 0.0f;
    }
    // Stability control takes half the drive while it brakes a wheel.
    void CutTorque(float share) { wheelTorqueTotal_ *= share; }
    // Shifts on road speed (rad/s at the wheel), so a spinning tyre cannot run the box up at a standstill.
    void UpdateGearbox(const VehicleController& car, float dt, float wheelSpeed);
    // The gears are taken once, at the car's first step: its own ratios when it has them, otherwise
    // laid out from the speed and rev limits it has then.
    void EnsureGears(const VehicleController& car, float wheelRadius);
    float EngineTorqueAt(const VehicleController& car, float rpm) const;

    // Share of the drive on one wheel's axle.
    float AxleShare(bool frontAxle) const { return frontAxle ? frontShare_ : 1 - frontShare_; }
    // Driven wheels never turn faster than the rev limit or the speed limit allows (rad/s).
    float omegaCap() const { return omegaCap_; }
    float rpm() const { return engineRPM_; }
    void StopRevs() { engineRPM_ = 0; }
    int gear() const { return gear_; }  // 0 = reverse, 1.. forward gears
    int gearCount() const { return static_cast<int>(gearRatios_.size()); }

private:
    static float CurveShare(const std::vector<TorquePoint>& curve, float rpm);
    void BuildGears(const VehicleController& car, float radius);

    std::vector<float> gearRatios_;
    float reverseRatio_ = 3.2f;
    float finalDrive_ = 1.0f;
    float gearsBuiltFor_ = -1;
    int gear_ = 1;
    float shiftTimer_ = 0;
    float engineRPM_ = 0;
    // This substep's output.
    float frontShare_ = 0;
    float omegaCap_ = 0;
    float wheelTorqueTotal_ = 0;
    int nFront_ = 0, nRear_ = 0;
};

}  // namespace platform
