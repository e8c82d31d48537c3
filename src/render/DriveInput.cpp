/*
 * Merges key events and the pad's latest state into action keys and two axes. Key() keeps a held
 * flag per physical key and a count per action; Apply() turns those counts and the pad into
 * platform::Input writes. Both persist between calls, so a bound key reaches its action only at
 * the next Apply().
 */
#include "render/DriveInput.h"

#include <algorithm>

using platform::Input;
using platform::KeyCode;

namespace render {

namespace {

bool IsCanonical(KeyCode k) {
    for (int i = 0; i < kDriveActionCount; ++i)
        if (KeyBindings::CanonicalKey(DriveAction(i)) == k) return true;
    return false;
}

}  // namespace

void DriveInput::Key(KeyCode key, bool down) {
    size_t slot = static_cast<size_t>(key);
    if (slot >= physicalHeld_.size() || physicalHeld_[slot] == down) return;  // repeats and strays
    physicalHeld_[slot] = down;
    DriveAction a;
    bool bound = bindings_.ActionFor(key, a);
    // A count rather than a flag: if two held keys drive one action, releasing one takes it from 2
    // to 1 and the action stays held. The floor at 0 covers a key rebound while down.
    if (bound) heldCount_[int(a)] = std::max(0, heldCount_[int(a)] + (down ? 1 : -1));
    // A canonical key (say the up arrow) pressed while bound elsewhere must not drive its default action.
    if (!IsCanonical(key)) Input::SetKey(key, down);
}

bool DriveInput::ActionHeld(DriveAction a) const {
    return heldCount_[int(a)] > 0;
}

void DriveInput::Apply() {
    // Indexed by DriveAction, so the order must follow that enum.
    bool pad[kDriveActionCount] = {pad_.throttle > 0.5f,
                                   pad_.brake > 0.5f,
                                   pad_.steer<-0.5f, pad_.steer> 0.5f,
                                   pad_.handbrake,
                                   pad_.boost,
                                   pad_.back,
                                   pad_.lights,
                                   false};  // the pad's A presses the focused button itself
    for (int i = 0; i < kDriveActionCount; ++i)
        Input::SetKey(KeyBindings::CanonicalKey(DriveAction(i)), ActionHeld(DriveAction(i)) || pad[i]);
    float h = (ActionHeld(DriveAction::SteerRight) ? 1.0f : 0.0f) -
              (ActionHeld(DriveAction::SteerLeft) ? 1.0f : 0.0f);
    float v =
        (ActionHeld(DriveAction::Accelerate) ? 1.0f : 0.0f) - (ActionHeld(DriveAction::Brake) ? 1.0f : 0.0f);
    // Keys and stick add up: right key plus stick 0.6 gives 1.6, clamped to 1.
    Input::SetAxis("Horizontal", std::clamp(h + pad_.steer, -1.0f, 1.0f));
    Input::SetAxis("Vertical", std::clamp(v + pad_.throttle - pad_.brake, -1.0f, 1.0f));
}

void DriveInput::ReleaseAll() {
    for (size_t i = 0; i < physicalHeld_.size(); ++i)
        if (physicalHeld_[i]) Key(static_cast<KeyCode>(i), false);
    heldCount_.fill(0);
    pad_ = {};
    Apply();
}

}  // namespace render
