#pragma once
#include <vector>

#include "missions/ParkingData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/vehicle/VehicleInput.h"

// A scripted parker: drives the level's manoeuvres one after another, forwards or in reverse, stopping
// at the end of each, and holds the car still at the end of the last. It feeds the same per-step input
// record as the player's controls, through the vehicle package's scripted driver: no teleporting.
class ParkingDriver : public platform::Component {
public:
    std::vector<ParkerLeg> legs;  // world positions

    // Gives the car a parker for the level (and switches the player's controls off); the level's points
    // are taken in the frame of the level object.
    static ParkingDriver* Attach(platform::GameObject* car, const ParkingData& level,
                                 const platform::Transform& levelFrame);

    platform::VehicleInput Decide();
    int leg() const { return leg_; }
    bool holding() const { return leg_ >= static_cast<int>(legs.size()); }

private:
    struct Progress {
        platform::Vec3 aim;
        float remaining = 0;  // along the leg to its last point, metres
        float wanted = 0;     // km/h
    };
    Progress Follow(const platform::Vec3& pos);
    float SteerTowards(const platform::Vec3& pos, const platform::Vec3& aim, bool reverse) const;
    platform::VehicleInput HoldSpeed(float speedKmh, float wanted, bool reverse) const;
    int leg_ = 0;
    int segment_ = 0;
    bool stopping_ = false;
    platform::Vec3 legStart_{0, 0, 0};
    bool legStarted_ = false;
    float wheelBase_ = 2.6f;
    float stuckTime_ = 0;
};
