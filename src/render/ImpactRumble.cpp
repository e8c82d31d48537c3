/*
 * Averages velocity over a time window, compares it with the previous window's, and turns a large
 * enough change into a rumble strength.
 */
#include "render/ImpactRumble.h"

#include <algorithm>

namespace render {

float ImpactRumble::Update(const platform::Vec3& position, double dt) {
    if (!hasStart_) {
        windowStart_ = position;
        windowTime_ = 0;
        hasStart_ = true;
        return 0;
    }
    windowTime_ += std::max(dt, 0.0);
    if (windowTime_ < kWindow) return 0;
    platform::Vec3 vel = (position - windowStart_) / float(windowTime_);
    float strength = 0;
    if (glm::length(vel) > 150.0f) {
        hasVel_ = false;  // a teleport (respawn), not a hit
    } else {
        if (hasVel_) {
            float decel = glm::length(vel - lastVel_) / float(windowTime_);
            // The scale starts at kThreshold and the lower clamp keeps weak hits noticeable: 50
            // gives 10 / 160 = 0.0625, raised to 0.25, while 200 gives 1.
            if (decel > kThreshold)
                strength = std::clamp((decel - kThreshold) / (kThreshold * 4), 0.25f, 1.0f);
        }
        lastVel_ = vel;
        hasVel_ = true;
    }
    windowStart_ = position;
    windowTime_ = 0;
    return strength;
}

}  // namespace render
