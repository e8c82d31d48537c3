#pragma once
#include "platform/Component.h"

// A wind turbine's rotor: always the same brisk turn about its hub (the x axis).
class WindRotate : public platform::Component {
public:
    WindRotate() { SetDrawOnly(kUpdateHook); }  // the rotor has no collider: only seen
    void Update() override;
};
