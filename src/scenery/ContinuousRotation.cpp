#include "scenery/ContinuousRotation.h"

#include "platform/Engine.h"
#include "platform/Transform.h"

using namespace platform;

void ContinuousRotation::FixedUpdate() {
    // The frame's delta, not the step's: a scene that steps more often than it draws turns faster.
    const float d = speed * static_cast<float>(Time::deltaTime());
    if (x)
        transform().Rotate(Vec3(d, 0, 0));
    else if (y)
        transform().Rotate(Vec3(0, d, 0));
    else if (z)
        transform().Rotate(Vec3(0, 0, d));
}
