/*
 * A routine begun in Start sets the rotation from a sine every frame and plays the sound on frames
 * that match a marked angle.
 */
#include "props/HammerScript.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace platform;

Quat HammerScript::SwingAt(float phase) const {
    // With amplitude 45, a phase of pi/2 gives 45 degrees.
    return glm::angleAxis(std::sin(phase) * rotation * math::kDeg2Rad, Vec3(0, 0, 1));
}

bool HammerScript::SameRotation(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value.
    return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

void HammerScript::Start() {
    StartRoutine(Swing());
}

Routine HammerScript::Swing() {
    while (true) {
        Quat q = SwingAt(timer);
        transform().SetRotation(q);
        if (SameRotation(q, angleForAudio_0) && aud) aud->Play();
        if (SameRotation(q, angleForAudio_1) && aud) aud->Play();
        timer += static_cast<float>(Time::deltaTime());
        co_await NextFrame{};
    }
}
