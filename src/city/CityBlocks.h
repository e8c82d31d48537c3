#pragma once
#include "city/CityData.h"
#include "platform/GameObject.h"

// What stands inside the sidewalks: buildings (one merged mesh per block, a box collider each), the
// park's trees, the stunt park's ramps; and the city's two landmarks on its roads, the tunnel and the
// hill road.
class CityBlocks {
public:
    static void BuildBlocks(platform::GameObject* root, platform::GameObject* decoration,
                            const CityData& city);
    static void BuildTunnel(platform::GameObject* root, const CityData& city);
    static void BuildHill(platform::GameObject* root, const CityData& city);

private:
    static void BuildBuildings(platform::GameObject* root, platform::GameObject* decoration,
                               const CityData& city, const CityBlock& block);
    static void BuildPark(platform::GameObject* root, platform::GameObject* decoration, const CityData& city,
                          const CityBlock& block);
    static void BuildStuntPark(platform::GameObject* root, const CityData& city, const CityBlock& block);
};
