#pragma once
#include "platform/Component.h"

// A part that turns slowly, then spins round, following the tangent of a running timer.
class Clutch_Script : public platform::Component {
public:
    Clutch_Script() { SetDrawOnly(kUpdateHook); }  // a turning part with no collider: only seen
    float timer = 0;
    float rotation = 1;  // degrees per unit of tangent

    void Update() override;
};
