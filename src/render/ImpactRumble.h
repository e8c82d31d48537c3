#pragma once
#include "platform/Math.h"

namespace render {

// Notices impacts on the player's car from how its velocity changes, so the gamepad can rumble
// without the game reporting collisions. Velocity is measured over windows of kWindow seconds, so the
// uneven number of physics steps per drawn frame never reads as a jolt; braking never counts.
class ImpactRumble {
public:
    static constexpr float kThreshold = 40.0f;  // m/s^2 lost: about 4 g, far beyond any brakes
    static constexpr double kWindow = 0.3;

    // Feeds the car's position this frame; returns the rumble strength 0..1 for a hit, else 0.
    float Update(const platform::Vec3& position, double dt);
    // Forget the history (the car was placed somewhere new, or the scene changed).
    void Reset() { hasStart_ = hasVel_ = false; }

private:
    platform::Vec3 windowStart_{0};
    double windowTime_ = 0;
    platform::Vec3 lastVel_{0};
    bool hasStart_ = false, hasVel_ = false;
};

}  // namespace render
