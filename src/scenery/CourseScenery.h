#pragma once
#include "platform/GameObject.h"

struct CourseData;

// Dresses a stunt or mega-ramp course round its road: billboards along it, a turning sign and an
// advert cube at the start, cranes and wind turbines off to the sides, a blimp, the drifting clouds,
// rippling water or flowing lava, and the crowd heard at the finish. Nothing of it is solid.
class CourseScenery {
public:
    static void Dress(platform::GameObject* root, const CourseData& course);
    // Water and lava under the jumps: the picture tiles every few metres and flows.
    static void DressSurfaces(platform::GameObject* root, const CourseData& course);
};
