#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// Carries the direction arrow above the player's car and keeps the tag "Dir" on the course's next
// target: the next gate to pass, then the finish.
class ArrowRig : public platform::Component {
public:
    float height = 2.8f;
    ArrowRig() { SetDrawOnly(kLateUpdateHook); }  // carrying the arrow over the car is only seen
    void Update() override;
    void LateUpdate() override;

private:
    platform::Ref<platform::GameObject> target_;
};
