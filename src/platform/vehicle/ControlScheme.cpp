/*
 * Keeps the chosen control mode and the state of the on-screen controls in file-level variables,
 * so every caller shares one copy; Reset clears the buttons and the wheel but leaves the mode
 * alone.
 */
#include "platform/vehicle/ControlScheme.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {
MobileControlMode g_mode = MobileControlMode::TouchScreen;
std::array<bool, static_cast<size_t>(TouchButton::Count)> g_pressed{};
float g_wheel = 0;
}  // namespace

MobileControlMode VehicleSettings::mobileControlMode() {
    return g_mode;
}
void VehicleSettings::SetMobileControlMode(MobileControlMode mode) {
    g_mode = mode;
}
void VehicleSettings::SetMobileControlMode(int value) {
    if (value >= 0 && value <= 2) g_mode = static_cast<MobileControlMode>(value);
}

void TouchControls::SetPressed(TouchButton button, bool pressed) {
    // Count is the array's size, not a button, so using it as an index would run one past the end.
    if (button != TouchButton::Count) g_pressed[static_cast<size_t>(button)] = pressed;
}
bool TouchControls::IsPressed(TouchButton button) {
    return button != TouchButton::Count && g_pressed[static_cast<size_t>(button)];
}
void TouchControls::SetWheelSteer(float value) {
    g_wheel = std::clamp(value, -1.0f, 1.0f);
}
float TouchControls::wheelSteer() {
    return g_wheel;
}
void TouchControls::Reset() {
    g_pressed.fill(false);
    g_wheel = 0;
}

}  // namespace platform
