#pragma once
#include <array>
#include <string>
#include <vector>

#include "garage/TreadTextures.h"
#include "garage/VehicleData.h"
#include "garage/VinylTextures.h"
#include "platform/Meshes.h"
#include "platform/vehicle/DrivingBlock.h"

// The catalogue as read from content/garage, checked and not yet turned into objects.
struct CarEntry {
    VehicleData record;       // shipped values; record.name names the save folder
    std::vector<int> vinyls;  // indexes into CatalogueEntries::vinyls, in the car's vinyl order
    int spoilers = 0;
    int scoops = 0;
    platform::meshes::CarBodyShape body;
    std::string style = "saloon";  // body type of the model (CarStyle)
    float wheelRadius = 0.33f;
    float wheelBase = 2.6f;
    float track = 1.55f;
    platform::DrivingBlock driving;  // how the car drives before a scene tunes it
};

struct WheelEntry {
    std::string name;
    int price = 0;
    int spokes = 5;
    float radius = 0.34f;
    float width = 0.24f;
    std::string style = "spoke";  // RimMesh::Styles()
};

struct CatalogueEntries {
    std::string PathName;
    int SavedWheelIndex = 0;
    std::array<std::string, 9> colours;  // paint numbers 0 (black) to 8 (yellow)
    std::vector<CarEntry> cars;
    std::vector<WheelEntry> wheels;
    std::vector<TreadDesign> tyres;
    std::vector<VinylDesign> vinyls;
};
