#pragma once
#include "platform/Component.h"

// Turns a crane's jib about its upright axis.
class CraneRotate : public platform::Component {
public:
    CraneRotate() { SetDrawOnly(kUpdateHook); }  // the jib has no collider: only seen
    float speed = 10;                            // degrees per second
    void Update() override;
};
