/*
 * Accumulates yaw from frame time, wrapped at 360 so the float keeps its precision.
 */
#include "props/Spin.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace platform;

void Spin::Update() {
    angle_ = std::fmod(angle_ + degreesPerSecond * static_cast<float>(Time::deltaTime()), 360.0f);
    transform().SetLocalRotation(math::Euler(0, angle_, 0));
}
