#pragma once
#include "platform/Component.h"

// Turns its object about the vertical at a steady rate (coins on the course).
class Spin : public platform::Component {
public:
    float degreesPerSecond = 180;
    void Update() override;

private:
    float angle_ = 0;
};
