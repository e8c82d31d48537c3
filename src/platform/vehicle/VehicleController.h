#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/vehicle/BrakeAssists.h"
#include "platform/vehicle/Driveline.h"
#include "platform/vehicle/TyreModel.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

// A car on ray-cast wheels. Needs a Rigidbody on the same object (added in Awake if missing, 1350 kg),
// a solid collider for the body and VehicleWheel children. The four named wheels are found by their
// position under the car when not set. Inputs are applied at the next physics step. Every substep runs
// the car's parts in order: driveline (engine, gearbox, differential), brakes and assists, suspension
// and anti-roll bars, tyres, aerodynamics.
class VehicleController : public Component, public PhysicsStepListener {
public:
    VehicleController();
    ~VehicleController() override;

    // --- settings the game writes ---
    bool useDamage = false;  // damage model (dents are not modelled; the flag is kept for the game)
    DriveLayout driveLayout = DriveLayout::RearWheelDrive;
    float biasedFrontShare = 0.35f;  // share of drive to the front axle with the biased layout
    float maxEngineTorque = 400.0f;  // N·m at the crank
    float maxEngineTorqueAtRPM = 4500.0f;
    // The car's own engine and gearbox; empty lists keep the built-in curve and a six-speed box laid
    // out from the top speed. Taken at the car's first physics step.
    std::vector<TorquePoint> torqueCurve;
    std::vector<float> gearRatios;
    float reverseRatio = 3.2f;
    float finalDrive = 1.0f;
    float brakeTorque = 3000.0f;      // N·m per wheel at full brake
    float handbrakeTorque = 5000.0f;  // N·m on the rear wheels
    float maxSpeed = 220.0f;          // km/h; the engine is cut at this speed
    float downForce = 25.0f;          // N per m/s of forward speed, pressing the car down
    float minEngineRPM = 800.0f;
    float maxEngineRPM = 7000.0f;
    bool ABS = false;                          // keeps braked wheels rolling
    bool TCS = false;                          // keeps driven wheels from spinning
    bool ESP = false;                          // brakes single wheels against over- and understeer
    float steeringWheelTurnMultiplier = 3.0f;  // turn of the cockpit steering wheel per degree of steer
    Ref<GameObject> steeringWheelModel;        // optional cockpit steering wheel, turned about its z
    float maxSteerAngle = 35.0f;               // degrees at standstill
    float highSpeedSteerAngle = 8.0f;          // degrees at maximum speed
    float steerSpeed = 4.0f;                   // how fast the wheels follow the steer input, per second
    float antiRoll = 8000.0f;                  // N per metre of left/right compression difference
    float aeroDrag = 0.35f;                    // N per (m/s)^2
    float boostTorqueMultiplier = 1.6f;
    TyreSpec tyre;                 // grip and cornering stiffness of all four tyres
    bool useExhaustFlame = false;  // the exhaust-flame option
    bool autoReset = true;         // set the car back on its wheels after it lay still on its side
    bool canControl = true;        // false: inputs are ignored and the car brakes gently

    // Layout by list index (front, rear, all-wheel, biased); out-of-range indexes are ignored.
    void SetDriveLayout(int listIndex);

    // --- engine ---
    bool engineRunning() const { return engineRunning_; }
    void StartEngine() { engineRunning_ = true; }
    void KillEngine() { engineRunning_ = false; }
    void SetEngine(bool running) { engineRunning_ = running; }
    bool startEngineOnAwake = true;

    // --- inputs (taken at the next physics step) ---
    float throttleInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float handbrakeInput = 0;
    float boostInput = 0;
    void SetInput(const VehicleInput& in);
    // The record the last physics step applied.
    const VehicleInput& appliedInput() const { return applied_; }
    // A driver that answers inside the physics step (scripts, replays): asked once at the start of each
    // fixed step, so the record applied at step i is exactly the one it gives for step i.
    std::function<VehicleInput()> inputSource;
    // Told the record each fixed step applied (recorders).
    std::function<void(const VehicleInput&)> inputApplied;

    // --- read-outs ---
    float speed() const { return speed_; }   // km/h, forward positive
    int dashboardSpeed() const;              // whole km/h, never negative
    std::string dashboardSpeedText() const;  // the dashboard's km/h label: digits only
    float engineRPM() const { return driveline_.rpm(); }
    int currentGear() const { return driveline_.gear(); }  // 0 = reverse, 1.. forward gears
    int gearCount() const { return driveline_.gearCount(); }
    bool reversing() const { return driveline_.gear() == 0; }
    bool isGrounded() const;                    // any wheel on the ground
    float yawRate() const { return yawRate_; }  // rad/s about the car's up
    bool absActive() const { return assists_.absActive(); }
    bool tcsActive() const { return assists_.tcsActive(); }
    bool espActive() const { return assists_.espActive(); }

    // --- wheels ---
    Ref<VehicleWheel> frontLeftWheel;
    Ref<VehicleWheel> frontRightWheel;
    Ref<VehicleWheel> rearLeftWheel;
    Ref<VehicleWheel> rearRightWheel;
    std::vector<Ref<VehicleWheel>> extraWheels;  // further wheels (trucks), driven like the rear axle
    // Every wheel: front left, front right, rear left, rear right, then the extra ones.
    std::vector<VehicleWheel*> AllWheels() const;
    // The same into a list the caller keeps (no allocation once it has grown).
    void CollectWheels(std::vector<VehicleWheel*>& out) const;
    bool IsFrontWheel(const VehicleWheel* w) const {
        return w == frontLeftWheel.get() || w == frontRightWheel.get();
    }

    // Combined world bounds of every renderer under the object.
    static Bounds GetBounds(GameObject* obj) { return CombinedRendererBounds(obj); }

    // Sets the car back on its wheels: upright, lifted clear of the ground, at rest.
    void ResetOnWheels();
    Rigidbody* rigidbody() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // One physics substep of length dt: the whole car solver.
    void OnPhysicsSubstep(float dt) override;
    // After the whole fixed step: read-outs and the reset watchdog.
    void OnPhysicsStepEnd(float dt) override;

private:
    struct StepState;
    void FindWheels();
    // The wheels, their axles and their bars, once a fixed step.
    void TakeWheels();
    VehicleInput TakeInput(float dt);
    float SteerAngle(float speedKmh) const;
    void SolveWheel(const StepState& st, size_t i);
    float GearRadius() const;
    void UpdateVisuals();

    bool engineRunning_ = true;
    VehicleInput applied_;
    float steerSmoothed_ = 0;
    float speed_ = 0;
    float yawRate_ = 0;
    float upsideDownTime_ = 0;
    Driveline driveline_;
    BrakeAssists assists_;
    // Suspension and the substep's body pushes (Bullet types), kept between substeps so a substep
    // allocates nothing.
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
    std::vector<VehicleWheel*> wheels_;
    std::vector<VehicleWheel*> visualWheels_;  // the frame's wheels for their models, kept to allocate once
    bool registered_ = false;
    PhysicsWorld* world_ = nullptr;  // the world the car listens to, from OnEnable
    bool stepStarted_ = false;
    bool wheelsTaken_ = false;  // wheels_ holds this fixed step's wheels
    bool wheelsKnown_ = false;  // wheels_, named_ and their axles and bars were worked out
    std::array<VehicleWheel*, 4> named_{};
};

}  // namespace platform
