#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

// Flickers the exhaust flames in length while they burn.
class BoostFlame : public platform::Component {
public:
    platform::Ref<platform::GameObject> flame;
    void Update() override;

private:
    float phase_ = 0;
};
