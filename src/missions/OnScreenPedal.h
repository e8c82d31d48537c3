#pragma once
#include "platform/Component.h"
#include "platform/UI.h"
#include "platform/vehicle/ControlScheme.h"

// One held button of the on-screen controls (gas, brake, left, right, handbrake): while the pointer
// holds it, the vehicle package's touch state says so.
class OnScreenPedal : public platform::Component {
public:
    platform::TouchButton which = platform::TouchButton::Gas;

    void Update() override;
    void OnDisable() override;
};
