#pragma once
#include "platform/Graphics.h"

// The course's surfaces drawn in code: asphalt with edge and centre lines and red-and-white kerbs,
// ramps in chevrons of two colours (no car's single paint matches both), a chequered gate banner.
class CourseArt {
public:
    static platform::TexturePtr Asphalt();
    static platform::TexturePtr RampChevrons();
    static platform::TexturePtr Chequer();
    // Lays the asphalt over a road block's top face: across the width, repeating every 8 m along it.
    static void MapRoadTop(platform::Mesh& box, const platform::Vec3& size);
};
