#pragma once
#include <string>

#include "AutoplayRun.h"

// "city:roam" or "city:chase".
bool IsCityAutoplay(const std::string& spec);

// Plays the city headless from the menu: free roam drives a scripted lap among the traffic for 120 s
// of game time and passes when no car left the roads and nothing fell through the ground; the chase
// starts the police and passes once a police car has kept after the player for 60 s.
int RunCityAutoplay(AutoplayRun& run, bool chase);
