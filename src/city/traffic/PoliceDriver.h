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
    // With a road graph the chase keeps to the roads as traffic does: along its lane, link by link,
    // taking at each junction the way to the road the target is on (never turning back in the road),
    // slowing in time for a turn; straight at the target only along the road both are on, once within
    // directDistance, and never further than roadHalfWidth off that road's centre line.
    Ref<LaneGraph> roads;
    float directDistance = 35.0f;
    float roadHalfWidth = 4.0f;
    float cornerSpeed = 20.0f;  // km/h through a turn

    bool chasing() const { return chasing_; }
    void FixedUpdate() override;

private:
    // Where to steer and how fast, along the roads.
    Vec3 RoadAim(const Vec3& goalPos, float dist, float goalKmh, float& wanted);
    void Enter(const LaneGraph& g, int from, int to, int goalA, int goalB);
    int ChooseNext(const LaneGraph& g, int at, int from, int goalA, int goalB) const;
    int Straight(const LaneGraph& g, int from, int at) const;
    float WayLength(const LaneGraph& g, int from, int to) const;
    bool chasing_ = false;
    int from_ = -1, to_ = -1, next_ = -1;  // the link driven and the one after it
    bool turned_ = false;                  // it turned onto the link it is on
    float stuckTime_ = 0;
    float reverseTime_ = 0;
};

}  // namespace platform
