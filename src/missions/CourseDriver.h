#pragma once
#include <vector>

#include "missions/CourseData.h"
#include "missions/HazardTiming.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/vehicle/VehicleInput.h"

// A scripted driver for a course: follows the course's driver line (or, without one, the line from the
// start through the gates to the finish) and holds the speed each stretch asks for. It presses the boost
// where the line says, waits for a sliding floor to be in place and times its run past the hammers by
// watching them. It feeds the same per-step input record as the player's controls, through the vehicle
// package's scripted driver, so a recorded run replays exactly.
class CourseDriver : public platform::Component {
public:
    std::vector<DriverPoint> line;  // world positions
    float cruiseSpeed = 110;        // km/h where the line sets none

    // Gives the car a driver for the course (and switches the player's controls off). The course's
    // points are taken in the frame of the running course object.
    static CourseDriver* Attach(platform::GameObject* car, const CourseData& course);
    static std::vector<DriverPoint> LineOf(const CourseData& course);

    // The record for this physics step.
    platform::VehicleInput Decide();
    int segment() const { return segment_; }
    // Metres along the line (flat) from its first point to the car.
    float along() const;
    int boosts() const { return boosts_; }

private:
    void FindSegment(const platform::Vec3& pos, bool anywhere);
    platform::Vec3 PointAhead(const platform::Vec3& from, float distance) const;
    float WantedSpeed(float speedKmh) const;
    // The speed the hazards ahead allow (km/h); hold is set when the car must wait where it is.
    float HazardSpeed(float speedKmh, float wanted, bool& hold);
    void Boost(platform::VehicleInput& in);
    std::vector<float> start_;  // flat distance from the first point to each point
    HazardTiming hazards_;
    const HazardTiming::Floor* committed_ = nullptr;  // the floor the car has set off across
    int boostedAt_ = -1;                              // the last boost point fired
    float boostLeft_ = 0;                             // seconds of boost key still held
    int boosts_ = 0;
    int segment_ = 0;
    float along_ = 0;  // projection on the current segment, 0..1
    float stuckTime_ = 0;
    float sinceLanding_ = 10;  // seconds since the wheels last touched down after a flight
    float airTime_ = 0;
    float landingSpeed_ = 0;  // km/h as the car came down
    platform::Vec3 lastPos_{0, 0, 0};
    bool havePos_ = false;
    float reverseTime_ = 0;
};
