#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// Keeps its object hovering over the player's car (the object tagged "Player"), so the arrow on it is
// always in the driver's view.
class ArrowFollow : public platform::Component {
public:
    platform::Vec3 offset{0, 2.6f, 0};
    void Update() override;
};
