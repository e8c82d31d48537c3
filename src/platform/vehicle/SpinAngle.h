#pragma once
#include <cmath>

namespace platform {

// std::fmod(degrees, 360) to the bit, without the library call each wheel made every substep: a wheel
// turns less than a full turn in a substep, so the sum lies within two turns, where one subtraction of
// 360 is exact (the two are within a factor of two of each other). Anything further goes to fmod.
inline float WrapSpinDegrees(float degrees) {
    if (std::fabs(degrees) < 360.0f) return degrees;
    if (degrees >= 360.0f && degrees < 720.0f) return degrees - 360.0f;
    if (degrees <= -360.0f && degrees > -720.0f) {
        const float r = degrees + 360.0f;
        return r == 0.0f ? -0.0f : r;  // fmod keeps the sign of a whole negative turn's zero
    }
    return std::fmod(degrees, 360.0f);
}

}  // namespace platform
