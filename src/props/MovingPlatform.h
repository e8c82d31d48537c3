#pragma once
#include "platform/Component.h"
#include "platform/physics/Collider.h"

// Lets the player's car ride along with the moving object this volume sits on.
class MovingPlatform : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
