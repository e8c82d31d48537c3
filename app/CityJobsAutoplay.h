#pragma once
#include <string>

#include "AutoplayRun.h"

// "city:taxi" or "city:speedcam".
bool IsCityJobAutoplay(const std::string& spec);

// From the menu into free roam, then one taxi job end to end: the marker, the pick-up bay until the
// passenger is in, the drive to the drop-off and continue. Passes when the fare was paid exactly once
// and the city came back.
int RunTaxiAutoplay(AutoplayRun& run);

// From the menu into free roam, laps the outer roads: fast until a camera pays and freezes the game,
// then slower until one shows a failed pass, then under 40 km/h through one that must do nothing.
int RunSpeedCamAutoplay(AutoplayRun& run);
