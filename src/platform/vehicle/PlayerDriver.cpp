/*
 * Merges keys, touch buttons, axes and the current mobile mode's steering into one VehicleInput,
 * which FixedUpdate hands to the controller. Pedals take the strongest source, while steering is
 * chosen by priority. Read also advances keySteer_, so each call moves the steering ramp by dt and
 * a second call in the same step would swing it twice as fast.
 */
#include "platform/vehicle/PlayerDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

VehicleInput PlayerDriver::Read(float dt) {
    VehicleInput in;
    auto key = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
    bool gas = key(KeyCode::UpArrow, KeyCode::W) || TouchControls::IsPressed(TouchButton::Gas);
    bool brake = key(KeyCode::DownArrow, KeyCode::S) || TouchControls::IsPressed(TouchButton::Brake);
    float vertical = Input::GetAxis("Vertical");
    in.throttle = std::max(gas ? 1.0f : 0.0f, std::max(0.0f, vertical));
    // One axis serves both pedals: its positive half is throttle and its negative half brake.
    in.brake = std::max(brake ? 1.0f : 0.0f, std::max(0.0f, -vertical));
    in.handbrake =
        (Input::GetKey(KeyCode::Space) || TouchControls::IsPressed(TouchButton::Handbrake)) ? 1.0f : 0.0f;
    in.boost = (key(KeyCode::LeftShift, KeyCode::RightShift) || TouchControls::IsPressed(TouchButton::Boost))
                   ? 1.0f
                   : 0.0f;

    // Keys swing the steering over a short time, so a tap is a small correction.
    bool left = key(KeyCode::LeftArrow, KeyCode::A);
    bool right = key(KeyCode::RightArrow, KeyCode::D);
    if (VehicleSettings::mobileControlMode() == MobileControlMode::TouchScreen) {
        left = left || TouchControls::IsPressed(TouchButton::Left);
        right = right || TouchControls::IsPressed(TouchButton::Right);
    }
    // Left and right held together cancel out, which steers back to centre.
    float keyTarget = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // At a rate of 5 and a dt of 0.02 s, steering moves 0.1 a step, so full lock takes ten steps.
    // Releasing or reversing doubles that to 0.2.
    float rate = keySteerRate * dt * (keyTarget == 0 || keyTarget * keySteer_ < 0 ? 2.0f : 1.0f);
    keySteer_ = math::MoveTowards(keySteer_, keyTarget, rate);
    float steer = keySteer_;
    // The axis also reads the keys at full lock; only a value set by the gamepad overrides the ramp.
    float axis = Input::GetAxis("Horizontal");
    if (axis == keyTarget) axis = 0;
    if (std::fabs(axis) > std::fabs(steer)) steer = axis;
    switch (VehicleSettings::mobileControlMode()) {
        case MobileControlMode::Gyro:
            // Tilt steers only while keys and axis are idle, and then replaces what is left of the
            // key ramp.
            if (keyTarget == 0 && axis == 0) steer = Input::acceleration().x * tiltSensitivity;
            break;
        case MobileControlMode::SteeringWheel:
            if (keyTarget == 0 && axis == 0) steer = TouchControls::wheelSteer();
            break;
        case MobileControlMode::TouchScreen:
            break;
    }
    in.steer = std::clamp(steer, -1.0f, 1.0f);
    return in;
}

void PlayerDriver::FixedUpdate() {
    auto* car = gameObject()->GetComponent<VehicleController>();
    if (!car) return;
    car->SetInput(Read(static_cast<float>(Time::fixedDeltaTime())));
}

}  // namespace platform
