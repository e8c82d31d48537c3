/*
 * Picks the frame nearest to the touch wheel's steer on each update.
 */
#include "missions/SteeringWheelLook.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/ControlScheme.h"

using namespace platform;

void SteeringWheelLook::Update() {
    if (!image || frames.empty()) return;
    const float t = (platform::TouchControls::wheelSteer() + 1.0f) * 0.5f;
    const int last = static_cast<int>(frames.size()) - 1;
    // With 5 frames, steer 0 gives t 0.5 and frame 2, while steer 1 gives frame 4.
    const int i = std::clamp(static_cast<int>(std::lround(t * last)), 0, last);
    image->sprite = frames[static_cast<size_t>(i)];
}
