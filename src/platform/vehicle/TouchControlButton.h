#pragma once
#include "platform/Component.h"
#include "platform/vehicle/ControlScheme.h"

namespace platform {

// On an on-screen button of the controls panel: holds its TouchButton while the pointer holds the
// button. Hiding the panel lets go, so no pedal stays pressed behind a closed panel.
class TouchControlButton : public Component {
public:
    TouchButton button = TouchButton::Gas;
    void Update() override;
    void OnDisable() override;
};

// On the on-screen steering wheel's button: dragging sideways from where the press began steers,
// `dragRange` pixels to full lock; let go and it swings back to the centre. The button should capture
// the pointer, so a drag past the wheel's edge keeps steering.
class TouchSteeringWheel : public Component {
public:
    float dragRange = 120.0f;
    float returnRate = 4.0f;  // per second
    void Update() override;
    void OnDisable() override;

private:
    bool held_ = false;
    float startX_ = 0;
};

}  // namespace platform
