/*
 * Shows the on-screen steering that matches the current control mode, checking for a change on
 * each update.
 */
#include "missions/ControlSchemeLayout.h"

using namespace platform;

void ControlSchemeLayout::OnEnable() {
    Show();
}

void ControlSchemeLayout::Update() {
    if (static_cast<int>(VehicleSettings::mobileControlMode()) != shown_) Show();
}

void ControlSchemeLayout::Show() {
    // Returns before recording the mode, so Update keeps trying until a field is assigned.
    if (!arrows && !wheel) return;
    const MobileControlMode mode = VehicleSettings::mobileControlMode();
    shown_ = static_cast<int>(mode);
    if (arrows) arrows->SetActive(mode == MobileControlMode::TouchScreen);
    if (wheel) wheel->SetActive(mode == MobileControlMode::SteeringWheel);
}
