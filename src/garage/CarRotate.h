#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

// Turns its object around a target's position about the vertical axis.
class CarRotate : public platform::Component {
public:
    platform::Ref<platform::GameObject> target;
    float speedMod = 2;
    platform::Vec3 point{0, 0, 0};

    void Start() override;
    void Update() override;
};
