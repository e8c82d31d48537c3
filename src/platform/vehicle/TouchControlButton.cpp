#include "platform/vehicle/TouchControlButton.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UI.h"

namespace platform {

namespace {
bool Held(const Component& c) {
    auto* b = c.gameObject()->GetComponent<Button>();
    return b && b->pressed && IsInteractableInHierarchy(*b);
}
}  // namespace

void TouchControlButton::Update() {
    TouchControls::SetPressed(button, Held(*this));
}
void TouchControlButton::OnDisable() {
    TouchControls::SetPressed(button, false);
}

void TouchSteeringWheel::Update() {
    bool held = Held(*this);
    float x = Input::mousePosition().x;
    if (held && !held_) startX_ = x;
    held_ = held;
    if (held) {
        TouchControls::SetWheelSteer((x - startX_) / std::max(1.0f, dragRange));
    } else {
        float dt = static_cast<float>(Time::unscaledDeltaTime());
        TouchControls::SetWheelSteer(math::MoveTowards(TouchControls::wheelSteer(), 0.0f, returnRate * dt));
    }
}

void TouchSteeringWheel::OnDisable() {
    held_ = false;
    TouchControls::SetWheelSteer(0);
}

}  // namespace platform
