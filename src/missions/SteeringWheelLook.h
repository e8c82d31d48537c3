#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/UI.h"

// Turns the on-screen steering wheel's picture with the wheel's steer: `frames` are the wheel from
// full left lock to full right lock.
class SteeringWheelLook : public platform::Component {
public:
    platform::Ref<platform::Image> image;
    std::vector<platform::SpritePtr> frames;

    void Update() override;
};
