/*
 * Scales the turn by the frame's delta, so its rate holds at any frame rate.
 */
#include "scenery/CraneRotate.h"

#include "platform/Engine.h"
#include "platform/Transform.h"

using namespace platform;

void CraneRotate::Update() {
    const float d = static_cast<float>(Time::deltaTime()) * speed;
    transform().Rotate(Vec3(0, d, 0));
}
