/*
 * Turns touches on the on-screen buttons and wheel into the shared TouchControls state every
 * frame, and clears its own entry there when disabled.
 */
#include "platform/vehicle/TouchControlButton.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace platform {

namespace {
Button* Held(const Component& c) {
    auto* b = c.gameObject()->GetComponent<Button>();
    return b && b->pressed && IsInteractableInHierarchy(*b) ? b : nullptr;
}
}  // namespace

void TouchControlButton::Update() {
    TouchControls::SetPressed(button, Held(*this));
}
void TouchControlButton::OnDisable() {
    TouchControls::SetPressed(button, false);
}

void TouchSteeringWheel::Update() {
    // The finger on the wheel, not the pointer: another finger may be holding the gas.
    Button* b = Held(*this);
    const bool held = b != nullptr;
    const float x = held ? b->pointerPosition.x : 0.0f;
    // Only the first held frame records the start, so steering begins at zero: 60 pixels of drag
    // at a dragRange of 120 gives 0.5.
    if (held && !held_) startX_ = x;
    held_ = held;
    if (held) {
        TouchControls::SetWheelSteer((x - startX_) / std::max(1.0f, dragRange));
    } else {
        // Unscaled time keeps the return independent of the time scale; from 1.0 at a returnRate
        // of 4 it takes 0.25 s.
        float dt = static_cast<float>(Time::unscaledDeltaTime());
        TouchControls::SetWheelSteer(math::MoveTowards(TouchControls::wheelSteer(), 0.0f, returnRate * dt));
    }
}

void TouchSteeringWheel::OnDisable() {
    held_ = false;
    TouchControls::SetWheelSteer(0);
}

}  // namespace platform
