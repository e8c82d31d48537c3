/*
 * Turns the object 200 degrees a second about x, whatever the frame rate.
 */
#include "scenery/WindRotate.h"

#include "platform/Engine.h"
#include "platform/Transform.h"

using namespace platform;

void WindRotate::Update() {
    transform().Rotate(Vec3(static_cast<float>(Time::deltaTime()) * 200.0f, 0, 0));
}
