/*
 * Scales speed by the frame's time, so the turn rate ignores frame rate.
 */
#include "scenery/SkyRotate.h"

#include "platform/Engine.h"
#include "platform/Transform.h"

using namespace platform;

void SkyRotate::Update() {
    const float d = static_cast<float>(Time::deltaTime()) * speed;
    transform().Rotate(Vec3(0, 0, d));
}
