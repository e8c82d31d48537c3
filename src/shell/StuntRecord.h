#pragma once
#include <vector>

#include "platform/Graphics.h"
#include "profile/LevelKeys.h"
#include "shell/LevelEventsManager.h"

// The stunt and mega-ramp grids each show their own record of the level: the stars picture and "Best: "
// with the time of the last finish.
void ShowStuntRecord(LevelMission& mission, int level, CourseRecords records,
                     const std::vector<platform::SpritePtr>& starsFilled, const std::string& gridName);
