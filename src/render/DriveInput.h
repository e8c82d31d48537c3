#pragma once
#include <array>

#include "render/KeyBindings.h"

namespace render {

// What a gamepad contributes this frame.
struct PadState {
    float steer = 0;     // left stick, -1..1
    float throttle = 0;  // right trigger, 0..1
    float brake = 0;     // left trigger, 0..1
    bool handbrake = false, boost = false, back = false, lights = false;
};

// Turns physical keys and the gamepad into what the game reads: each action's canonical key (arrows,
// space, shift, Esc) and the "Horizontal" and "Vertical" axes, through the player's key bindings.
class DriveInput {
public:
    explicit DriveInput(const KeyBindings& bindings) : bindings_(bindings) {}

    // A physical key went down or up. Keys bound to an action drive the action's canonical key; every
    // key is also reported as itself, except bound keys whose own code is another action's canonical key.
    void Key(platform::KeyCode key, bool down);
    void Pad(const PadState& pad) { pad_ = pad; }
    // Writes this frame's canonical keys and axes into platform::Input.
    void Apply();
    // Drops every held key (focus lost: keys released elsewhere never come back as key-ups).
    void ReleaseAll();

private:
    bool ActionHeld(DriveAction a) const;

    const KeyBindings& bindings_;
    std::array<int, kDriveActionCount> heldCount_{};
    std::array<bool, 96> physicalHeld_{};
    PadState pad_;
};

}  // namespace render
