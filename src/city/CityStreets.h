#pragma once
#include "city/CityData.h"
#include "platform/GameObject.h"

namespace platform {
class LaneGraph;
class Light;
}  // namespace platform
class TrafficSignals;
class CityDayNight;

// The city's ground, roads, sidewalks and crossings as a few merged meshes over one ground collider, and
// the two path graphs on them: the traffic lanes and the pedestrians' sidewalks with their crossings.
class CityStreets {
public:
    static void BuildGround(platform::GameObject* root, const CityData& city);
    static void BuildRoads(platform::GameObject* root, const CityData& city);
    // A concrete barrier round the edge of the ground, so a car driven off the roads stays on the map.
    static void BuildBoundary(platform::GameObject* root, const CityData& city);
    static platform::LaneGraph* BuildLanes(platform::GameObject* root, const CityData& city);
    static platform::LaneGraph* BuildSidewalks(platform::GameObject* root, const CityData& city);
    // Lights at the four-way junctions, with their posts.
    static TrafficSignals* BuildSignals(platform::GameObject* root, const CityData& city,
                                        platform::LaneGraph* lanes);
    // Lamp posts along the sidewalks (decoration), with the city's time of day that lights them after
    // dusk; the sun is the one the clock moves.
    static CityDayNight* BuildLamps(platform::GameObject* decoration, const CityData& city,
                                    platform::Light* sun);
    // Whether the road between two junctions is the one given.
    static bool IsRoad(const CityRoadRef& road, int c0, int r0, int c1, int r1);
};
