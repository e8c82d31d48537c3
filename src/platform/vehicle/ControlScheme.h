#pragma once

namespace platform {

// Mobile control modes and their stored values.
enum class MobileControlMode { TouchScreen = 0, Gyro = 1, SteeringWheel = 2 };

// The vehicle package's shared settings, kept for the whole run (scenes read the last choice).
struct VehicleSettings {
    static MobileControlMode mobileControlMode();
    static void SetMobileControlMode(MobileControlMode mode);
    // By stored value 0, 1 or 2; other values are ignored.
    static void SetMobileControlMode(int value);
};

// On-screen control state, written by the touch buttons and the steering wheel of the controls panel.
enum class TouchButton { Gas, Brake, Left, Right, Handbrake, Boost, Count };
struct TouchControls {
    static void SetPressed(TouchButton button, bool pressed);
    static bool IsPressed(TouchButton button);
    // On-screen steering wheel turn, -1 .. 1.
    static void SetWheelSteer(float value);
    static float wheelSteer();
    static void Reset();
};

}  // namespace platform
