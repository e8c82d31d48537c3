#include "garage/BoostFlame.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

void BoostFlame::Update() {
    auto* car = gameObject()->GetComponent<VehicleController>();
    GameObject* f = flame.get();
    if (!car || !f) return;
    const bool on = car->appliedInput().boost > 0.05f;
    if (f->activeSelf() != on) f->SetActive(on);
    if (!on) return;
    phase_ += static_cast<float>(Time::deltaTime()) * 40.0f;
    f->transform().SetLocalScale(
        Vec3(1, 1, 0.75f + 0.25f * std::sin(phase_) + 0.1f * std::sin(phase_ * 2.7f)));
}
