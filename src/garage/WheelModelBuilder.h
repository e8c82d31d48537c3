#pragma once
#include "garage/CatalogueEntries.h"
#include "garage/CatalogueShapes.h"
#include "garage/WheelModel.h"
#include "platform/Graphics.h"

// Makes a catalogue wheel model: a root with TireWidth, a "Rim" and one tyre object per width level. Its
// meshes are the ones made ahead when given, or made when the model is first built.
class WheelModelBuilder {
public:
    static constexpr int kWidthLevels = 4;
    static WheelModelPtr Make(const WheelEntry& entry, platform::MaterialPtr rimMaterial,
                              platform::MaterialPtr tireMaterial,
                              std::shared_ptr<const WheelShapes> madeAhead = nullptr);
};
