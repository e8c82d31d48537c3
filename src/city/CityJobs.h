#pragma once
#include "city/CityData.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/UI.h"

class Gameplay_Handler;

// What the city pays for: taxi jobs, speed cameras, cash and diamond tokens, and their sounds. The
// scene builder places them from the city's content and hands their hooks to the controller.
class CityJobs {
public:
    static void Build(platform::GameObject* root, Gameplay_Handler* h, const CityData& city);

    // A flat colour that glows a little, so markers read at night and in the tunnel.
    static platform::MaterialPtr Glow(const char* name, const platform::Color& colour, float glow);
    // A world-space label over a point.
    static platform::Text* Sign(platform::GameObject* parent, const char* name, const platform::Vec3& at,
                                int fontSize, const platform::Color& colour);
};
