#pragma once
#include "platform/Component.h"
#include "platform/physics/Collider.h"

// The pick-up bay of a taxi job: staying inside fills the city's gauge, and a full gauge holds the car
// while the passenger walks to it.
class ParkingPoint : public platform::Component {
public:
    static constexpr float kFillPerStep = 0.007f;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void PickUp();
};
