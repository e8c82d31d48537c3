#pragma once
#include <string>

#include "AutoplayRun.h"
#include "city/CityData.h"

namespace platform {
class GameObject;
class TrafficCar;
}  // namespace platform

// "city:roam" or "city:chase".
bool IsCityAutoplay(const std::string& spec);

// Plays the city headless from the menu: free roam drives a scripted lap among the traffic for 120 s
// of game time and passes when no car left the roads and nothing fell through the ground; the chase
// starts the police and passes once a police car has kept after the player for 60 s.
int RunCityAutoplay(AutoplayRun& run, bool chase);

// From the menu into the city (free roam or the chase) as a player gets there; false when no car came.
bool EnterCity(AutoplayRun& run, bool chase);
// Hands the car to a lane follower that laps the city's outer roads.
platform::TrafficCar* DriveLap(platform::GameObject* car, const CityData& city);
