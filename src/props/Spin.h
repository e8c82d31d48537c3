#pragma once
#include "platform/Component.h"

// Turns its object about the vertical at a steady rate (coins on the course).
class Spin : public platform::Component {
public:
    // Only the coin's picture turns; its pick-up volume sits on the object above.
    Spin() { SetDrawOnly(kUpdateHook); }
    float degreesPerSecond = 180;
    void Update() override;

private:
    float angle_ = 0;
};
