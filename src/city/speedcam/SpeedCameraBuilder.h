#pragma once
#include "city/CityData.h"
#include "platform/GameObject.h"

// The city's speed cameras from its content: a pole at the kerb with its reward and speed on a board,
// and a volume across the whole road.
class SpeedCameraBuilder {
public:
    static void Build(platform::GameObject* parent, const CityData& city);
    static platform::GameObject* Camera(platform::GameObject* parent, const CitySpeedCamera& cam,
                                        const CityData& city, int index);
};
