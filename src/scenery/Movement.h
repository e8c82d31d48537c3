#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// Drifts the object through the world at a steady velocity.
class Movement : public platform::Component {
public:
    Movement() { SetDrawOnly(kUpdateHook); }  // scenery that drifts (a blimp) is only seen
    platform::Vec3 movementVector{0, 0, 0};   // units per second, world space
    void Update() override;
};
