#pragma once
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

// On the car: swaps to a second camera on steep slopes (volumes tagged "SlopeEnter" / "SlopeExit").
class SlopeCamera : public platform::Component {
public:
    bool slope = false;
    platform::Ref<platform::Camera> previousCamera;
    platform::Ref<platform::Camera> newCamera;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
