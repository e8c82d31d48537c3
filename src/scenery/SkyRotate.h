#pragma once
#include "platform/Component.h"

// Turns a sky dome about its own z axis (the dome is laid so that z points up).
class SkyRotate : public platform::Component {
public:
    SkyRotate() { SetDrawOnly(kUpdateHook); }
    float speed = 10;  // degrees per second
    void Update() override;
};
