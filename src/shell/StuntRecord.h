#pragma once
#include <vector>

#include "platform/Graphics.h"
#include "shell/LevelEventsManager.h"

// The stunt and mega-ramp grids both show the record stored under the level's own number: the stars
// picture and "Best: " with the time of the last finish.
void ShowStuntRecord(LevelMission& mission, int level, const std::vector<platform::SpritePtr>& starsFilled,
                     const std::string& gridName);
