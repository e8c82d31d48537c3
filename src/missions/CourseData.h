#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"

// A course as the designer wrote it in its content file. Positions are metres in the course's own
// frame (the level is created at the scene controller's position); yaw turns about +Y in degrees,
// 0 facing +Z.
struct CoursePose {
    platform::Vec3 position{0, 0, 0};
    float yaw = 0;
};

struct CourseBlock {                   // road, deck or wall: a solid box
    platform::Vec3 position{0, 0, 0};  // centre
    platform::Vec3 size{1, 1, 1};
    platform::Vec3 rotation{0, 0, 0};  // pitch, yaw, roll in degrees
    std::string material = "road";
};

struct CourseRamp {                    // a wedge rising along its forward direction, base at position.y
    platform::Vec3 position{0, 0, 0};  // centre of the base
    platform::Vec3 size{8, 2, 10};     // width, height, length
    float yaw = 0;
};

struct CourseGate {
    CoursePose pose;  // on the road, centre of the gate's foot
    float width = 10;
    float height = 6;
    CoursePose respawn;  // where a revive after this gate puts the car
};

struct CourseFailZone {
    std::string kind = "fall";         // "fall", "water" or "lava"
    platform::Vec3 position{0, 0, 0};  // centre
    platform::Vec3 size{10, 1, 10};
};

struct CourseHammer {
    platform::Vec3 pivot{0, 8, 0};
    float length = 6;      // pivot to head
    float amplitude = 45;  // degrees
    float phase = 0;       // radians
};

struct CourseFloor {
    platform::Vec3 start{0, 0, 0}, mid{0, 0, 0}, final{0, 0, 0};
    platform::Vec3 size{6, 0.5f, 6};
    float speed = 0.5f;
    float wait = 3;
};

// A point of the line the scripted driver follows, with the speed to hold from there (km/h, 0: cruise)
// and whether the driver fires the boost on reaching it.
struct DriverPoint {
    platform::Vec3 position{0, 0, 0};
    float speed = 0;
    bool boost = false;
};

// Driving helpers a course may ask for, all optional.
struct CourseSlope {                // a steep ramp: the slope camera from enter to exit
    platform::Vec3 enter{0, 0, 0};  // centres of the two volumes across the road
    platform::Vec3 exit{0, 0, 0};
};
struct CourseTunnel {                  // a covered stretch with walls, a roof and its reverb zone
    platform::Vec3 position{0, 0, 0};  // centre of the road under it
    platform::Vec3 size{12, 6, 20};    // inner width, height, length
    float yaw = 0;
};
struct CourseHelpers {
    bool arrow = false;  // the arrow over the car that points at the next gate
    std::vector<CourseSlope> slopes;
    std::vector<CourseTunnel> tunnels;
    std::vector<platform::Vec3> checkpoints;  // one-shot chimes on the way
};

struct CourseData {
    std::string file;  // where it was read from
    std::string name;
    int rewardCash = 0;
    int rewardDiamond = 0;
    CoursePose start;
    CoursePose secondStart;
    std::vector<CourseBlock> blocks;
    std::vector<CourseRamp> ramps;
    std::vector<CourseGate> gates;
    std::vector<CourseFailZone> failZones;
    int failTrigger = 0;  // the zone re-armed by name after a revive (every used zone is re-armed)
    std::vector<platform::Vec3> coins;
    std::vector<CourseHammer> hammers;
    std::vector<CourseFloor> floors;
    CoursePose finish;
    platform::Vec3 finishSize{12, 6, 3};
    std::vector<DriverPoint> driverLine;  // optional: the centre line from start to finish
    CourseHelpers helpers;
};
