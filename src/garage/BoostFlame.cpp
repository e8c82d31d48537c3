#include "garage/BoostFlame.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace platform;

void BoostFlame::Update() {
    // The exhaust (FC_Exhaust) lights and puts out the flame; this only makes it flicker while it burns.
    GameObject* f = flame.get();
    if (!f || !f->activeSelf()) return;
    phase_ += static_cast<float>(Time::deltaTime()) * 40.0f;
    f->transform().SetLocalScale(
        Vec3(1, 1, 0.75f + 0.25f * std::sin(phase_) + 0.1f * std::sin(phase_ * 2.7f)));
}
