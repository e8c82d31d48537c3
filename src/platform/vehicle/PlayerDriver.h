#pragma once
#include "platform/Component.h"
#include "platform/vehicle/ControlScheme.h"
#include "platform/vehicle/VehicleInput.h"

namespace platform {

class VehicleController;

// The player's controls: each fixed step turns the keyboard (arrows and WASD, space handbrake, shift
// boost), the gamepad axes ("Horizontal", "Vertical"), the pointer-driven touch buttons and steering
// wheel, or the device tilt into an input record for the controller on the same object. The touch
// scheme in use follows VehicleSettings; keyboard and gamepad always work on the desktop.
class PlayerDriver : public Component {
public:
    float tiltSensitivity = 2.0f;  // steer per unit of sideways tilt
    float keySteerRate = 5.0f;     // how fast key steering swings to full lock, per second

    // What the controls give right now (also used by tests that feed Input).
    VehicleInput Read(float dt);
    void FixedUpdate() override;

private:
    float keySteer_ = 0;
};

}  // namespace platform
