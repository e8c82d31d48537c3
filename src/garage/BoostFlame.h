#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

// Flames out of the exhausts while the car boosts, flickering in length.
class BoostFlame : public platform::Component {
public:
    platform::Ref<platform::GameObject> flame;
    void Update() override;

private:
    float phase_ = 0;
};
