/*
 * Moves the object by its velocity times the frame's time, so speed ignores frame rate.
 */
#include "scenery/Movement.h"

#include "platform/Engine.h"
#include "platform/Transform.h"

using namespace platform;

void Movement::Update() {
    transform().Translate(movementVector * static_cast<float>(Time::deltaTime()), true);
}
