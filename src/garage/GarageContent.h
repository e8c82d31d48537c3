#pragma once
#include <memory>
#include <string>
#include <vector>

#include "garage/CatalogueEntries.h"
#include "garage/CatalogueShapes.h"
#include "garage/GarageData.h"
#include "garage/Vehicle.h"
#include "garage/VehicleData.h"
#include "platform/Graphics.h"

// The checked catalogue turned into the run's things: one record per car with its shipped values, the
// materials and textures, the wheel models and the car templates.
class GarageContent {
public:
    std::shared_ptr<GarageData> garageData;
    std::string PathName;
    std::vector<Vehicle> vehicles;        // by vehicle index
    std::vector<VehicleDataPtr> records;  // by vehicle index; the car templates share these
    platform::MaterialPtr tireMaterial;   // one tyre material for every car
    platform::MaterialPtr rimMaterial;    // the rims of every wheel model
    std::vector<platform::TexturePtr> TireTextures;
    std::vector<platform::TexturePtr> TireNormalMap;

    static std::shared_ptr<GarageContent> Make(const CatalogueEntries& catalogue);
    // The same over the cars' meshes made beforehand (one per car, in their order).
    static std::shared_ptr<GarageContent> Make(const CatalogueEntries& catalogue, CatalogueShapes shapes);
};
