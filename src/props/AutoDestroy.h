#pragma once
#include "platform/Component.h"

// A short-lived object that counts its own age in frame time and goes once it is past its life span.
class AutoDestroy : public platform::Component {
public:
    float Time_To_Destroy = 0.5f;
    float time = 0;

    void Update() override;
};
