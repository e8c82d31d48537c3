#pragma once

namespace platform {

// The small record every driver (the player's controls, traffic, police, a test script) produces each
// fixed step. Values: throttle, brake, handbrake and boost 0..1; steer -1 (left) .. 1 (right).
struct VehicleInput {
    float throttle = 0;
    float brake = 0;
    float steer = 0;
    float handbrake = 0;
    float boost = 0;
    bool operator==(const VehicleInput&) const = default;
};

}  // namespace platform
