#pragma once
#include "city/CityData.h"
#include "platform/GameObject.h"

class Gameplay_Handler;

// The city's taxi jobs from its content: a marker for each, and each job's bay, passenger and drop-off.
class TaxiJobsBuilder {
public:
    static void Build(platform::GameObject* root, Gameplay_Handler* h, const CityData& city);
    static platform::GameObject* Marker(platform::GameObject* parent, const CityTaxiJob& job, int index);
    static platform::GameObject* Mission(platform::GameObject* parent, const CityTaxiJob& job, int index);
};
