#pragma once
#include "garage/CatalogueEntries.h"
#include "garage/CatalogueShapes.h"
#include "garage/VehicleData.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"

// Makes a car template: body, vehicle controller with four wheels and their visual models, the spoiler
// and scoop slots (hidden) and the VehicleDataManager holding the car's shared record.
class CarBuilder {
public:
    static platform::Template Make(const CarEntry& entry, VehicleDataPtr record, int vehicleIndex,
                                   platform::MaterialPtr bodyMaterial);
    // The same over the car's meshes made beforehand (CatalogueShapes).
    static platform::Template Make(const CarEntry& entry, CarShapes shapes, VehicleDataPtr record,
                                   int vehicleIndex, platform::MaterialPtr bodyMaterial);
    // The physical car alone: body box, wheels and controller with the car's driving block.
    static platform::GameObject* BuildChassis(const CarEntry& entry);
};
