#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform {

// An AI driver that chases a target car with the VehicleController on its object. It stands still,
// brakes on, while `canChase` says no (the game's chase switch); without a target it chases the
// scene's player vehicle.
class PoliceDriver : public Component {
public:
    Ref<GameObject> target;
    std::function<bool()> canChase;  // empty: always chases
    float chaseSpeed = 160.0f;       // km/h
    float closeSpeed = 40.0f;        // km/h when within closeDistance
    float closeDistance = 12.0f;

    bool chasing() const { return chasing_; }
    void FixedUpdate() override;

private:
    bool chasing_ = false;
    float stuckTime_ = 0;
    float reverseTime_ = 0;
};

}  // namespace platform
