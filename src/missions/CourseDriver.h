#pragma once
#include <vector>

#include "missions/CourseData.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/vehicle/VehicleInput.h"

// A scripted driver for a course: follows the course's driver line (or, without one, the line from the
// start through the gates to the finish) and holds the speed each stretch asks for. It feeds the same
// per-step input record as the player's controls, through the vehicle package's scripted driver, so a
// recorded run replays exactly.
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

private:
    void FindSegment(const platform::Vec3& pos, bool anywhere);
    platform::Vec3 PointAhead(const platform::Vec3& from, float distance) const;
    float WantedSpeed(float speedKmh) const;
    int segment_ = 0;
    float along_ = 0;  // projection on the current segment, 0..1
    float stuckTime_ = 0;
    float sinceLanding_ = 10;  // seconds since the wheels last touched down after a flight
    float airTime_ = 0;
    platform::Vec3 lastPos_{0, 0, 0};
    bool havePos_ = false;
    float reverseTime_ = 0;
};
