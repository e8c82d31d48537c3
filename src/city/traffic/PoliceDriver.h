#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace platform {

// An AI driver that chases a target car with the VehicleController on its object. It stands still,
// brakes on, while `canChase` says no (the game's chase switch); without a target it chases the
// scene's player vehicle.
class LaneGraph;

class PoliceDriver : public Component {
public:
    Ref<GameObject> target;
    std::function<bool()> canChase;  // empty: always chases
    float chaseSpeed = 160.0f;       // km/h
    float closeSpeed = 40.0f;        // km/h when within closeDistance
    float closeDistance = 12.0f;
    // With a road graph the chase keeps to the roads: junction to junction along the shortest way to
    // the junction nearest the target, straight at it only once within directDistance.
    Ref<LaneGraph> roads;
    float directDistance = 35.0f;
    float replanSeconds = 0.5f;

    bool chasing() const { return chasing_; }
    void FixedUpdate() override;

private:
    Vec3 RoadAim(const Vec3& goalPos, float dist);
    bool chasing_ = false;
    int heading_ = -1;  // junction the car is driving to
    bool aimingJunction_ = false;
    float replan_ = 0;
    float stuckTime_ = 0;
    float reverseTime_ = 0;
};

}  // namespace platform
