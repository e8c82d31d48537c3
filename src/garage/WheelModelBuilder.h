#pragma once
#include "garage/CatalogueEntries.h"
#include "garage/CatalogueShapes.h"
#include "garage/WheelModel.h"
#include "platform/Graphics.h"

// Makes a catalogue wheel model: a root with TireWidth, a "Rim" and one tyre object per width level.
class WheelModelBuilder {
public:
    static constexpr int kWidthLevels = 4;
    static WheelModelPtr Make(const WheelEntry& entry, platform::MaterialPtr rimMaterial,
                              platform::MaterialPtr tireMaterial);
    // The same over the wheel's meshes made beforehand (CatalogueShapes).
    static WheelModelPtr Make(const WheelEntry& entry, WheelShapes shapes, platform::MaterialPtr rimMaterial,
                              platform::MaterialPtr tireMaterial);
};
