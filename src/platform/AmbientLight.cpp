/*
 * Holds one light level for the whole program, 1 at the start, with NaN or an infinite value set
 * back to 1.
 */
#include "platform/AmbientLight.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
float& Level() {
    static float level = 1.0f;
    return level;
}
}  // namespace

float AmbientLight::intensity() {
    return Level();
}

void AmbientLight::SetIntensity(float intensity) {
    Level() = std::isfinite(intensity) ? std::clamp(intensity, 0.0f, 2.0f) : 1.0f;
}

void AmbientLight::Reset() {
    Level() = 1.0f;
}

}  // namespace platform
