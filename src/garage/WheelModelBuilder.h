#pragma once
#include "garage/CatalogueSpec.h"
#include "garage/WheelModel.h"
#include "platform/Graphics.h"

// Makes a catalogue wheel model: a root with TireWidth, a "Rim" and one tyre object per width level.
class WheelModelBuilder {
public:
    static constexpr int kWidthLevels = 4;
    static WheelModelPtr Make(const WheelSpec& spec, platform::MaterialPtr rimMaterial,
                              platform::MaterialPtr tireMaterial);
};
