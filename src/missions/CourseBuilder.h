#pragma once
#include "missions/CourseData.h"
#include "platform/GameObject.h"

// Turns a course file into a level template: the scenery, gates, fail zones, pickups, hazards and
// finish under one object that carries the ParkourMission.
class CourseBuilder {
public:
    static platform::Template MakeTemplate(const CourseData& course);
    // Builds the course now (what instantiating its template runs).
    static platform::GameObject* Build(const CourseData& course);
};
