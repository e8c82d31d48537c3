#pragma once
#include <string>
#include <vector>
#include "missions/CourseData.h"

#include "platform/GameObject.h"
#include "platform/Graphics.h"

// Turns a course file into a level template: the scenery, gates, fail zones, pickups, hazards and
// finish under one object that carries the ParkourMission.
class CourseBuilder {
public:
    static platform::Template MakeTemplate(const CourseData& course);
    // Builds the course now (what instantiating its template runs).
    static platform::GameObject* Build(const CourseData& course);

    // Solid blocks and ramps under root; parking levels share them.
    static void BuildScenery(platform::GameObject* root, const std::vector<CourseBlock>& blocks,
                             const std::vector<CourseRamp>& ramps);
    // One material per name for every level ("road", "wall", "cone", ...); unknown names look like road.
    static platform::MaterialPtr SharedMaterial(const std::string& name);
};
