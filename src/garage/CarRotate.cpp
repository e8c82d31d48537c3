/*
 * Circles a point read once from the target in Start, so a target that moves later isn't followed.
 */
#include "garage/CarRotate.h"

#include "platform/Engine.h"

using namespace platform;

void CarRotate::Start() {
    if (!target) return;
    point = target->transform().position();
    transform().LookAt(point);
}

void CarRotate::Update() {
    transform().RotateAround(point, Vec3(0, 1, 0), static_cast<float>(Time::deltaTime()) * 70 * speedMod);
}
