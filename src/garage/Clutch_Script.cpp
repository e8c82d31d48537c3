#include "garage/Clutch_Script.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Transform.h"

using namespace platform;

void Clutch_Script::Update() {
    const float degrees = std::tan(timer) * rotation;
    // Far past a pole the tangent is huge; a whole number of turns changes nothing, so keep it in range.
    const float angle = std::isfinite(degrees) ? std::fmod(degrees, 360.0f) : 0.0f;
    transform().SetRotation(glm::angleAxis(angle * math::kDeg2Rad, Vec3(0, 0, 1)));
    timer += static_cast<float>(Time::deltaTime());
}
