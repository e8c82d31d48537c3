#pragma once
#include "city/CityData.h"
#include "platform/GameObject.h"

// The cash and diamond tokens of the city's content, spinning over the road.
class CityTokensBuilder {
public:
    static void Build(platform::GameObject* parent, const CityData& city);
};
