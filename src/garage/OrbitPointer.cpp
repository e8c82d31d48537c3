/*
 * Collects mouse input in pending_ until a physics step drains it. Gather adds the frame's edges
 * and movement, and Take returns the sum and starts a fresh sample.
 */
#include "garage/OrbitPointer.h"

#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"

using namespace platform;

void OrbitPointer::Gather() {
    const long long frame = static_cast<long long>(Time::frameCount());
    if (frame == gatheredFrame_) return;
    gatheredFrame_ = frame;
    // The wheel zooms wherever the pointer is; presses, releases and drags count only off the interface.
    pending_.scroll += Input::GetAxis("Mouse ScrollWheel");
    if (EventSystem::currentSelectedGameObject()) return;
    pending_.pressed |= Input::GetMouseButtonDown(0);
    pending_.released |= Input::GetMouseButtonUp(0);
    pending_.held = Input::GetMouseButton(0);
    pending_.dx += Input::GetAxis("Mouse X");
    pending_.dy += Input::GetAxis("Mouse Y");
}

OrbitPointer::Sample OrbitPointer::Take() {
    Sample s = pending_;
    pending_ = Sample{};
    // Without this, a second step before the next Gather would see the button as up.
    pending_.held = s.held;
    return s;
}
