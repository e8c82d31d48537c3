#pragma once
#include <string>
#include <vector>

#include "platform/Graphics.h"

// One car's visual resources, at its vehicle index in Vehicles_Data_Container.
struct Vehicle {
    std::string Name;  // carried; not read
    platform::SpritePtr icon_PNG;
    platform::MaterialPtr BodyMaterial;   // shared by every copy of the car
    platform::MaterialPtr SmokeMaterial;  // carried; not read
    platform::MaterialPtr RimMaterial;
    platform::MaterialPtr NeonMaterial;   // carried; not read
    platform::TexturePtr defaultTexture;  // may be empty
    std::vector<platform::TexturePtr> Vinyls;
};
