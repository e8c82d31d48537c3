#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Math.h"

// The city as its content file describes it. The road grid is `columns` x `rows` junctions `spacing`
// metres apart, centred on the origin; a block is the square between four junctions, addressed by its
// column and row from the south-west corner. Positions on the ground are [x, z] in metres; headings are
// degrees about +Y, 0 facing +Z (north).
struct CityPlace {
    float x = 0, z = 0;
    float heading = 0;
    platform::Vec3 ground(float y = 0) const { return {x, y, z}; }
};

struct CityBlock {
    int column = 0, row = 0;
    std::string kind = "buildings";  // "buildings", "park" or "stuntPark"
    std::vector<float> heights;      // buildings: up to four, clockwise from the south-west corner
    std::string colour = "#b8b0a0";
};

// A road between two neighbouring junctions, by junction column and row.
struct CityRoadRef {
    int fromColumn = 0, fromRow = 0, toColumn = 0, toRow = 0;
};

struct CityRamp {
    CityPlace at;                   // centre of the base
    platform::Vec3 size{8, 2, 10};  // width, height, length
};

struct CityProp {
    std::string kind;  // "bin", "busStop", "bench", "mirror", "hydrant", "fence", "sign", "gate"
    CityPlace at;
};

struct CityZone {  // a box volume
    platform::Vec3 centre{0, 0, 0};
    platform::Vec3 size{1, 1, 1};
};

// A taxi job: the marker that offers it, the pick-up bay (heading along the kerb), where the passenger
// waits on the sidewalk, and the drop-off point.
struct CityTaxiJob {
    CityPlace at;
    CityPlace pickup;
    CityPlace passenger;
    CityPlace dropoff;
};

// A speed camera across a straight road; its heading runs along the road.
struct CitySpeedCamera {
    CityPlace at;
    int reward = 0;
    int requiredSpeed = 0;  // km/h
};

struct CityToken {
    std::string kind;  // "cash" or "diamond"
    CityPlace at;
};

struct CityData {
    std::string file;
    std::string name;
    int columns = 5, rows = 5;
    float spacing = 80;
    float roadWidth = 12;
    float sidewalkWidth = 4;
    float laneOffset = 3;
    float groundMargin = 30;
    std::vector<CityBlock> blocks;
    CityRoadRef tunnel;
    float tunnelHeight = 7;
    CityRoadRef hill;
    float hillHeight = 4;
    float hillRampLength = 24;
    std::vector<CityRamp> ramps;  // stunt park, positions relative to the stunt block's centre
    std::vector<CityProp> props;
    std::vector<CityZone> restartZones;
    CityPlace spawn;
    std::vector<CityPlace> police;
    int trafficCars = 44;
    float trafficCruiseKmh = 40;
    float trafficSpawnRadius = 260;
    int pedestrians = 44;
    float walkSpeed = 1.4f;
    float signalCycleSeconds = 12;
    float lampSpacing = 26;
    float dayCycleSeconds = 300;  // a whole day and night; 0 holds the clock at startHour
    float startHour = 17.5f;
    float pedestrianCullDistance = 110;
    float trafficCullDistance = 190;
    float targetFpsMin = 50, targetFpsMax = 75;
    bool adaptiveQuality = true;      // false: the city stays at the lowest level
    std::vector<CityTaxiJob> taxiJobs;
    std::vector<CitySpeedCamera> speedCameras;
    std::vector<CityToken> tokens;

    // Junction position by column and row.
    platform::Vec3 Junction(int column, int row) const {
        return {-0.5f * spacing * float(columns - 1) + spacing * float(column), 0,
                -0.5f * spacing * float(rows - 1) + spacing * float(row)};
    }
    // Centre of the block whose south-west junction is (column, row).
    platform::Vec3 BlockCentre(int column, int row) const {
        return Junction(column, row) + platform::Vec3(spacing * 0.5f, 0, spacing * 0.5f);
    }
    // Side of the built square inside a block's sidewalks.
    float BlockInner() const { return spacing - roadWidth - 2 * sidewalkWidth; }
    float HalfExtent() const { return 0.5f * spacing * float(std::max(columns, rows) - 1); }
};
