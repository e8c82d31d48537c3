#pragma once
#include "platform/Component.h"
#include "platform/physics/Collider.h"

// A volume where the car has left the city: entering it reloads the city.
class RestartTrigger : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override;

private:
    bool fired_ = false;
};
