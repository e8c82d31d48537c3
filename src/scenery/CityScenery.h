#pragma once
#include "platform/GameObject.h"

struct CityData;

// The city's scenery: billboards along the southern edge, a building site with its crane that shows
// only while the car is near and is heard from close by, wind turbines beyond the western edge, a
// sign that turns with the car and a crowd at the stunt park, an advert cube in the park, the clouds.
class CityScenery {
public:
    static void Build(platform::GameObject* root, const CityData& city);
};
