#pragma once
#include <string>
#include <vector>

#include "missions/CourseData.h"

// A parking level as the designer wrote it in its content file, in the level's own frame (metres; yaw
// about +Y in degrees, 0 facing +Z). Ground, walls and decks are course blocks, slopes course ramps.
struct ParkingBay {
    CoursePose pose;                  // centre of the bay on its floor
    platform::Vec3 size{3.2f, 3, 6};  // width, height and length of the volume the car must be wholly in
};

struct ParkingObstacle {  // a barrier or a parked car, facing along its yaw
    CoursePose pose;
    float length = 3;  // barriers only
};

// One manoeuvre of the scripted parker: drive forwards or backwards through the points (the fourth
// number is the speed to hold from there, km/h; 0 for the leg's own) and stop at the last.
struct ParkerLeg {
    bool reverse = false;
    float speed = 12;
    std::vector<DriverPoint> points;
};

struct ParkingData {
    std::string file;
    std::string name;
    int rewardCash = 0;
    int rewardDiamond = 0;
    CoursePose start;
    ParkingBay bay;
    std::vector<CourseBlock> blocks;
    std::vector<CourseRamp> ramps;
    std::vector<platform::Vec3> cones;
    std::vector<ParkingObstacle> barriers;
    std::vector<ParkingObstacle> parkedCars;
    std::vector<ParkerLeg> parker;  // the scripted parker's way into the bay
};
